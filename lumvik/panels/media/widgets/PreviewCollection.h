#pragma once
// A small collection view for the media panels: a scrolling row (or a grid of rows) of cells of
// one size, made by a factory and kept for reuse. It says when a cell comes into view and when it
// leaves it, so a cell plays its preview only while it can be seen, and which item was tapped.
// The lists of the panels are short, so every item has its own cell. GUI thread.

#include <QScrollArea>
#include <QSet>
#include <functional>
#include <vector>

namespace lumvik {

// A cell of a PreviewCollection; the strip shows its selection through setSelected.
class CollectionCell : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }

  protected:
    // A press on the cell is the cell's, so its release reaches the strip as a tap.
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool selected_ = false;
};

class PreviewCollection : public QScrollArea {
    Q_OBJECT
  public:
    enum class Flow { row, grid };
    using CellFactory = std::function<CollectionCell*(QWidget* parent)>;
    // The cell size for a viewport of that size.
    using Sizer = std::function<QSizeF(QSizeF viewport)>;

    PreviewCollection(Flow flow, CellFactory factory, Sizer sizer, QWidget* parent = nullptr);

    void setSpacing(double spacing) { spacing_ = spacing; }
    void setInsets(double insets) { insets_ = insets; }
    // Shows count items: cells that were in view end their display, then the cells in view now
    // are displayed again (with what their items hold now).
    void reload(int count);
    int count() const { return count_; }
    CollectionCell* cell(int item) const;
    QSizeF cellSize() const { return cellSize_; }
    // Whether the item's cell is in view now.
    bool isDisplayed(int item) const { return displayed_.contains(item); }
    QList<int> displayedItems() const;

    // Single selection; -1 clears it.
    void selectItem(int item);
    int selectedItem() const { return selected_; }
    void scrollToStart();
    // Scrolls so that item's cell is in view.
    void scrollToItem(int item);

  signals:
    void willDisplay(int item, lumvik::CollectionCell* cell);
    void didEndDisplaying(int item, lumvik::CollectionCell* cell);
    void tapped(int item);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layoutCells();
    void updateDisplayed();
    void endAll();

    Flow flow_;
    CellFactory factory_;
    Sizer sizer_;
    QWidget* content_;
    std::vector<CollectionCell*> cells_;
    QSizeF cellSize_;
    QSet<int> displayed_;
    int count_ = 0;
    int selected_ = -1;
    double spacing_ = 5;
    double insets_ = 5;
};

}  // namespace lumvik
