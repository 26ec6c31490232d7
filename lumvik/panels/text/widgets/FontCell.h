#pragma once
// One row of the font panel: a sample text drawn in the row's font, the filled and the empty
// star of a favourite, and the delete button of the favourites list. The stars report to the
// panel through FontCellDelegate. GUI thread.

#include <QWidget>

#include "lumvik/panels/base/WeakDelegate.h"
#include "lumvik/panels/base/widgets/CellStrip.h"

class QLabel;
class QToolButton;

namespace lumvik {

class FontCell;

class FontCellDelegate {
  public:
    virtual ~FontCellDelegate() = default;
    // A star of cell was touched: add or remove its font from the favourites.
    virtual void favoriteToggled(FontCell* cell, bool add) = 0;
};

class FontCell : public QWidget, public SelectableCell {
    Q_OBJECT
  public:
    explicit FontCell(QWidget* parent = nullptr);
    void setDelegate(FontCellDelegate* delegate) { delegate_.set(delegate); }

    QLabel* textView() const { return textView_; }
    QToolButton* imgStarOn() const { return imgStarOn_; }
    QToolButton* imgStarOff() const { return imgStarOff_; }
    QToolButton* btnDelete() const { return btnDelete_; }

    void favorOnAction();
    void favorOffAction();
    void setCellSelected(bool selected) override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void alignSample();

    WeakDelegate<FontCellDelegate> delegate_;
    QLabel* textView_;
    QToolButton* imgStarOn_;
    QToolButton* imgStarOff_;
    QToolButton* btnDelete_;
};

}  // namespace lumvik
