#pragma once
// The layout of a strip of equal items in one line (a flow layout of a single row or column) that
// keeps the first item centred when the strip's size, direction or item size changes, and that
// ends every swipe with an item centred: the nearest one to where the swipe would stop, or one
// page further in the swipe's direction when that item lies behind the start. Display-free: it
// works on the scroll view through StripScrollView, so its geometry is tested without widgets.
//
// Threads: the GUI thread.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace lumvik {

enum class ScrollDirection { horizontal, vertical };

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

struct LayoutAttributes {
    enum class Category { cell, supplementaryView, decorationView };
    int row = 0;
    QRectF frame;
    Category category = Category::cell;
    QPointF center() const { return frame.center(); }
};

// What the layout needs of the scroll view it lays out (its collection view).
class StripScrollView {
  public:
    virtual ~StripScrollView() = default;
    virtual QSizeF boundsSize() const = 0;
    virtual QPointF contentOffset() const = 0;
    virtual void setContentOffset(const QPointF& offset, bool animated) = 0;
    virtual EdgeInsets contentInset() const = 0;
    virtual void setContentInset(const EdgeInsets& inset) = 0;
    virtual int numberOfItems() const = 0;
};

class SnappingStripLayout {
  public:
    // Horizontal, with nothing remembered yet.
    SnappingStripLayout();

    // The flow layout's settings.
    QSizeF itemSize{50, 50};
    double minimumLineSpacing = 10;
    ScrollDirection scrollDirection = ScrollDirection::horizontal;

    void setCollectionView(StripScrollView* view) { collectionView_ = view; }
    StripScrollView* collectionView() const { return collectionView_; }

    // The flow layout's geometry: item row's frame in content coordinates (a single line, each
    // item centred across it), the content's size, the items meeting rect and the item at point.
    QRectF frameForItem(int row) const;
    QSizeF contentSize() const;
    QList<LayoutAttributes> layoutAttributesForElements(const QRectF& rect) const;
    std::optional<int> indexPathForItemAtPoint(const QPointF& point) const;

    // The layout was invalidated: re-centres the first item when the bounds size, the direction
    // or the item size changed since the last time.
    void invalidateLayout();
    // Where a scroll that would stop at proposed, moving at velocity (points per millisecond of
    // the content offset), stops instead: an item centred, from the first to the last.
    QPointF targetContentOffset(const QPointF& proposed, const QPointF& velocity) const;
    // The item under the strip's centre.
    std::optional<int> centeredPage() const;
    void scrollToPage(int index, bool animated);

    // Of attributes, the cell whose centre along direction is nearest to center; the first of
    // equally near ones.
    static const LayoutAttributes* closestAttributes(const QList<LayoutAttributes>& attributes,
                                                     double center, ScrollDirection direction);

    // What the last re-centring was computed for.
    QSizeF lastCollectionViewSize{0, 0};
    std::optional<ScrollDirection> lastScrollDirection;
    QSizeF lastItemSize{0, 0};

  private:
    double pageLength() const;
    StripScrollView* collectionView_ = nullptr;
};

}  // namespace lumvik
