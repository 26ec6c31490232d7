#pragma once
// A horizontal, scrolling row of square, checkable cells as high as the row (the swatch and
// ratio lists of the simple panels). A tap checks the cell alone and reports its position; the
// wheel scrolls sideways. GUI thread.

#include <QAbstractButton>
#include <QList>
#include <QScrollArea>

namespace lumvik {

class CellStrip : public QScrollArea {
    Q_OBJECT
  public:
    explicit CellStrip(QWidget* parent = nullptr);

    // Takes the cells (the old ones are deleted); nothing is checked.
    void setCells(const QList<QAbstractButton*>& cells);
    const QList<QAbstractButton*>& cells() const { return cells_; }
    // Space between cells and around the row, in pixels.
    void setSpacing(int spacing);

  signals:
    void cellTapped(int index);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void layoutCells();

    QWidget* row_ = nullptr;
    QList<QAbstractButton*> cells_;
    int spacing_ = 8;
};

}  // namespace lumvik
