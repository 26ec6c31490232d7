#pragma once
// The colour sub-panels of the text panel: TextColorView (a row of text style samples and a row
// of colour swatches) and TextGradientView (three swatch rows: the gradient's start, middle and
// end). Their rows show the catalogues as they are each time the panel is shown; every choice
// goes to the editor through TextStlDelegate. GUI thread.

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/text/TextStlDelegate.h"
#include "lumvik/panels/base/WeakDelegate.h"
#include "lumvik/panels/base/widgets/CellStrip.h"

namespace lumvik {

class SharedManager;

class TextColorView : public BaseToolView {
    Q_OBJECT
  public:
    TextColorView(SharedManager& catalogues, QWidget* parent = nullptr);
    void setDelegate(TextStlDelegate* delegate) { delegate_.set(delegate); }
    CellStrip* styleCollection() const { return styleCollection_; }
    CellStrip* colorCollection() const { return colorCollection_; }
    // Fills both rows from the catalogues.
    void reloadRows();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    SharedManager& catalogues_;
    WeakDelegate<TextStlDelegate> delegate_;
    CellStrip* styleCollection_;
    CellStrip* colorCollection_;
};

class TextGradientView : public BaseToolView {
    Q_OBJECT
  public:
    TextGradientView(SharedManager& catalogues, QWidget* parent = nullptr);
    void setDelegate(TextStlDelegate* delegate) { delegate_.set(delegate); }
    // 0 start, 1 middle, 2 end.
    CellStrip* colorRow(int index) const { return rows_[index]; }
    void reloadRows();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    SharedManager& catalogues_;
    WeakDelegate<TextStlDelegate> delegate_;
    CellStrip* rows_[3];
};

}  // namespace lumvik
