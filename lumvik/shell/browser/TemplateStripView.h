#pragma once
// The template browser's strip: a scroll view laid out by a SnappingStripLayout, holding a
// TabTemplateCell for each item near the visible area and reusing the cells of items that left
// it. Dragging pans it; on release it decelerates fast to where the layout snaps. The wheel and
// the arrow keys move it by one item, as a short swipe would. Tapping a preview does nothing.
//
// Threads: the GUI thread.

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QWidget>
#include <functional>

#include "lumvik/shell/browser/SnappingStripLayout.h"

class QTimer;

namespace lumvik {

class TabTemplateCell;

class TemplateStripView : public QWidget, public StripScrollView {
    Q_OBJECT
  public:
    // How much of its speed a released swipe keeps per millisecond (the platform's fast rate).
    static constexpr double decelerationRate = 0.99;

    explicit TemplateStripView(QWidget* parent = nullptr);
    ~TemplateStripView() override;

    SnappingStripLayout& stripLayout() { return layout_; }

    // The data source: the item count, and the call that fills a cell as it is dequeued.
    std::function<int()> itemCount;
    std::function<void(TabTemplateCell* cell, int row)> configureCell;
    // Drops every item's cell into the reuse pool and dequeues the visible ones again.
    void reloadData();
    // The cell showing row now, or null.
    TabTemplateCell* cellForItem(int row) const { return visible_.value(row, nullptr); }
    // Every cell made so far (shown ones and the reuse pool).
    QList<TabTemplateCell*> allCells() const { return cells_; }

    // A drag released at velocity (points per millisecond of the content offset): decelerates to
    // the layout's target and says didEndDecelerating when it rests.
    void endDragging(const QPointF& velocity);
    // Moves by delta items, as a short swipe, and says didEndDecelerating when it rests.
    void stepItems(int delta);
    bool isAnimating() const;

    // StripScrollView
    QSizeF boundsSize() const override { return QSizeF(size()); }
    QPointF contentOffset() const override { return offset_; }
    void setContentOffset(const QPointF& offset, bool animated) override;
    EdgeInsets contentInset() const override { return inset_; }
    void setContentInset(const EdgeInsets& inset) override { inset_ = inset; }
    int numberOfItems() const override { return itemCount ? itemCount() : 0; }

  signals:
    // The strip's size changed; the layout is invalidated right after.
    void boundsChanged();
    void didEndDecelerating();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    static constexpr int animationMs = 280;
    void animateTo(const QPointF& target, bool decelerating);
    void advanceAnimation();
    void stopAnimation();
    void placeOffset(const QPointF& offset);
    // Gives each item near the visible area (and alsoArea, in content coordinates) a cell, at
    // its place; the others go to the pool.
    void layoutCells(const QRectF& alsoArea = {});
    TabTemplateCell* dequeueCell();
    double along(const QPointF& point) const;

    SnappingStripLayout layout_;
    QPointF offset_;
    EdgeInsets inset_;
    // The scroll in progress: eased from animationFrom_ to animationTo_ over animationMs.
    QTimer* tick_;
    QElapsedTimer animationClock_;
    QPointF animationFrom_, animationTo_;
    bool decelerating_ = false;
    QList<TabTemplateCell*> cells_;
    QMap<int, TabTemplateCell*> visible_;
    QList<TabTemplateCell*> reuse_;

    // The drag in progress.
    bool pressed_ = false, dragging_ = false;
    QPointF pressPosition_, pressOffset_;
    QElapsedTimer clock_;
    QList<std::pair<qint64, QPointF>> samples_;  // (ms, offset) of the last moves
    int wheelRemainder_ = 0;
};

}  // namespace lumvik
