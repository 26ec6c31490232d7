#pragma once
// The background panel: the background categories (each shown by its first item) behind the
// "add" item that opens the photo picker, or one category's items behind the "back" item. A
// shipped item tapped is added after the last background (add mode: the editor closes the panel)
// or replaces the selected background's content (replace mode: the panel stays). The mode and
// category survive closing; leaving the panel area stops the movies and drops the images. Cells
// show their item only while they are in view. GUI thread.

#include <QList>

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/media/BgPanelModel.h"
#include "lumvik/panels/media/BgViewDelegate.h"
#include "lumvik/panels/base/WeakDelegate.h"

namespace lumvik {

class BGItemCell;
class CellStrip;

class BgView : public BaseToolView {
    Q_OBJECT
  public:
    static constexpr double panelHeight = 120;

    explicit BgView(const BGManager& catalogue, QWidget* parent = nullptr);

    void setDelegate(BgViewDelegate* delegate) { delegate_.set(delegate); }
    void setIsAdd(bool isAdd) { model_.isAdd = isAdd; }
    bool isAdd() const { return model_.isAdd; }
    void clearContent() override;

    const BgPanelModel& model() const { return model_; }
    CellStrip* collection() const { return collection_; }
    const QList<BGItemCell*>& cellArray() const { return cellArray_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void reload();
    void displayCell(int item, QWidget* cell);
    void tapped(int item);

    BgPanelModel model_;
    WeakDelegate<BgViewDelegate> delegate_;
    CellStrip* collection_;
    QList<BGItemCell*> cellArray_;
};

}  // namespace lumvik
