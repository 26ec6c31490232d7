#pragma once
// The panels' strips of cells: a scrolling row (or a grid of rows) of cells of one size, given
// by the panel or made by a factory and kept for reuse. Right to left, the first cell sits at
// the right end. A click released on a cell reports it; the strip keeps one selected cell and
// shows it through each cell: a SelectableCell is told, a checkable button is checked. The
// strip says when a cell comes into view and when it leaves it, so a cell plays its preview
// only while it can be seen. The wheel scrolls a row sideways. GUI thread.

#include <QScrollArea>
#include <QSet>
#include <functional>
#include <vector>

namespace lumvik {

class SelectableCell {
  public:
    virtual ~SelectableCell() = default;
    virtual void setCellSelected(bool selected) = 0;
};

class CellStrip : public QScrollArea {
    Q_OBJECT
  public:
    enum class Flow { row, grid };
    // The cell size for a viewport of that size.
    using Sizer = std::function<QSizeF(QSizeF viewport)>;
    using CellFactory = std::function<QWidget*(QWidget* parent)>;
    // Squares whose side follows the viewport's width, never higher than the viewport.
    static Sizer squares(std::function<double(double width)> side);

    // What sets one panel's strip apart.
    struct Style {
        Flow flow = Flow::row;
        // Unset: squares as high as the row within the insets.
        Sizer sizer;
        double spacing = 5;  // between cells
        double insets = 5;   // between the cells and the strip's edges
        // A tap selects the cell before reporting it; otherwise the panel selects what it takes.
        bool selectOnTap = true;
    };

    explicit CellStrip(Style style, QWidget* parent = nullptr);

    // Replaces the cells with these (the strip owns them); none is selected.
    void setCells(const QList<QWidget*>& cells);
    // The same, each cell that big.
    void setCells(const QList<QWidget*>& cells, QSizeF cellSize);
    // Shows count cells made by the factory, reusing the ones made before. Cells that were in view
    // end their display, then the cells in view now are displayed again.
    void setCellFactory(CellFactory factory) { factory_ = std::move(factory); }
    void reload(int count);

    int count() const { return count_; }
    QWidget* cell(int index) const;
    QList<QWidget*> cells() const;
    QSizeF cellSize() const { return cellSize_; }
    void setSizer(Sizer sizer);
    // Whether the cell is in view now.
    bool isDisplayed(int index) const { return displayed_.contains(index); }
    QList<int> displayedItems() const;

    // Selects as a tap would, without reporting it; -1 clears the selection.
    void selectItem(int index);
    int selectedItem() const { return selected_; }
    void scrollToStart();
    void scrollToItem(int index);

  signals:
    void tapped(int index);
    void willDisplay(int index, QWidget* cell);
    void didEndDisplaying(int index, QWidget* cell);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void adopt(QWidget* cell);
    void showSelection();
    void layoutCells();
    void updateDisplayed();
    void endAll();

    Style style_;
    CellFactory factory_;
    QWidget* content_;
    std::vector<QWidget*> cells_;
    QSizeF cellSize_;
    QSet<int> displayed_;
    int count_ = 0;
    int selected_ = -1;
};

}  // namespace lumvik
