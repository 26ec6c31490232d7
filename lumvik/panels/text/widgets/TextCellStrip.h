#pragma once
// The panels' collection views: a row (or a grid) of cell widgets in a list view that scrolls,
// with the list's own selection. Clicking a cell makes it the selected one and reports its
// index; each cell that is a SelectableCell shows whether it is selected. GUI thread.

#include <QListWidget>

namespace lumvik {

class SelectableCell {
  public:
    virtual ~SelectableCell() = default;
    virtual void setCellSelected(bool selected) = 0;
};

class TextCellStrip : public QListWidget {
    Q_OBJECT
  public:
    enum class Flow { row, grid };
    explicit TextCellStrip(Flow flow = Flow::row, QWidget* parent = nullptr);

    // Replaces the cells (the strip owns them), each cellSize big, spacing apart.
    void setCells(const QList<QWidget*>& cells, QSize cellSize, int spacing = 10);
    QWidget* cell(int index) const;
    int cellCount() const { return count(); }
    // Selects a cell as a click would, without reporting it.
    void selectCell(int index);
    // The cells whose rectangles meet the visible part of the strip.
    QList<int> visibleCells() const;

  signals:
    void tapped(int index);

  private:
    void followSelection();
};

}  // namespace lumvik
