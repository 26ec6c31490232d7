/*
 * Places equal items along one axis by multiplying the row by a fixed page length, and answers
 * every geometry question from that product. The scroll view supplies size, offset, insets and
 * item count, and without one the queries give empty results. invalidateLayout sets the insets
 * that let the first and last items reach the middle; targetContentOffset and scrollToPage read
 * those insets back, so they rely on it having run for the current size. Both work in content
 * offsets, where row 0 is centred at minus the leading inset.
 */
#include "lumvik/shell/browser/SnappingStripLayout.h"

#include <algorithm>
#include <cmath>

namespace lumvik {

SnappingStripLayout::SnappingStripLayout() {
    scrollDirection = ScrollDirection::horizontal;
    lastScrollDirection = scrollDirection;
}

// The distance from one item's start to the next one's. With the default 50 wide items and spacing
// 10 it is 60, so row 3 starts at 180.
double SnappingStripLayout::pageLength() const {
    return (scrollDirection == ScrollDirection::horizontal ? itemSize.width() : itemSize.height()) +
           minimumLineSpacing;
}

QRectF SnappingStripLayout::frameForItem(int row) const {
    if (!collectionView_) return {};
    const QSizeF bounds = collectionView_->boundsSize();
    const EdgeInsets inset = collectionView_->contentInset();
    if (scrollDirection == ScrollDirection::horizontal) {
        const double line = bounds.height() - inset.top - inset.bottom;
        // Across the strip the item sits in the middle of what the insets leave: in a height of
        // 100 without vertical insets, an item 50 high gets y = 25.
        return {row * pageLength(), (line - itemSize.height()) / 2, itemSize.width(),
                itemSize.height()};
    }
    const double line = bounds.width() - inset.left - inset.right;
    return {(line - itemSize.width()) / 2, row * pageLength(), itemSize.width(), itemSize.height()};
}

QSizeF SnappingStripLayout::contentSize() const {
    if (!collectionView_) return {};
    const int count = collectionView_->numberOfItems();
    // No spacing follows the last item: three items at the defaults take 3 * 60 - 10 = 170.
    const double length = count > 0 ? count * pageLength() - minimumLineSpacing : 0;
    const QSizeF bounds = collectionView_->boundsSize();
    const EdgeInsets inset = collectionView_->contentInset();
    if (scrollDirection == ScrollDirection::horizontal)
        return {length, bounds.height() - inset.top - inset.bottom};
    return {bounds.width() - inset.left - inset.right, length};
}

QList<LayoutAttributes> SnappingStripLayout::layoutAttributesForElements(const QRectF& rect) const {
    QList<LayoutAttributes> found;
    if (!collectionView_) return found;
    const int count = collectionView_->numberOfItems();
    const double page = pageLength();
    // The row estimate below divides by the page, so a strip without a positive page length
    // reports no items.
    if (page <= 0) return found;
    const bool horizontal = scrollDirection == ScrollDirection::horizontal;
    // Only the rows whose span can meet rect along the strip.
    const double from = horizontal ? rect.left() : rect.top();
    const double to = horizontal ? rect.right() : rect.bottom();
    // The range is one row generous on each side, and the intersects test drops the surplus. For a
    // rect from 130 to 250 and a page of 60 it runs from row 1 to at most row 6, of which rows 2,
    // 3 and 4 remain.
    const int first = std::max(0, int(std::floor(from / page)) - 1);
    const int last = std::min(count - 1, int(std::ceil(to / page)) + 1);
    for (int row = first; row <= last; ++row) {
        const QRectF frame = frameForItem(row);
        if (frame.intersects(rect)) found.append({row, frame});
    }
    return found;
}

std::optional<int> SnappingStripLayout::indexPathForItemAtPoint(const QPointF& point) const {
    // QRectF::intersects is false for an empty rectangle, so the point is widened to 1 by 1 to
    // gather candidates. The contains test then decides, and a point in the spacing between items
    // gives nullopt.
    for (const LayoutAttributes& item : layoutAttributesForElements(QRectF(point, QSizeF(1, 1))))
        if (item.frame.contains(point)) return item.row;
    return std::nullopt;
}

void SnappingStripLayout::invalidateLayout() {
    if (!collectionView_) return;
    const QSizeF bounds = collectionView_->boundsSize();
    // An unchanged geometry must leave the offset alone, or each invalidation would throw the user
    // back to the first item.
    if (bounds == lastCollectionViewSize && lastScrollDirection == scrollDirection &&
        lastItemSize == itemSize)
        return;
    if (scrollDirection == ScrollDirection::horizontal) {
        // Half the free length goes on each side. A view 300 wide with 50 wide items gets insets
        // of 125, and the offset -125 shows item 0 from 125 to 175, its middle at 150.
        const double inset = (bounds.width() - itemSize.width()) / 2;
        collectionView_->setContentInset({0, inset, 0, inset});
        collectionView_->setContentOffset({-inset, 0}, false);
    } else {
        const double inset = (bounds.height() - itemSize.height()) / 2;
        collectionView_->setContentInset({inset, 0, inset, 0});
        collectionView_->setContentOffset({0, -inset}, false);
    }
    lastCollectionViewSize = bounds;
    lastScrollDirection = scrollDirection;
    lastItemSize = itemSize;
}

// The result points into attributes, so that list must outlive it. It is null when the list holds
// no cell.
const LayoutAttributes* SnappingStripLayout::closestAttributes(
    const QList<LayoutAttributes>& attributes, double center, ScrollDirection direction) {
    const LayoutAttributes* closest = nullptr;
    for (const LayoutAttributes& candidate : attributes) {
        if (candidate.category != LayoutAttributes::Category::cell) continue;
        const double along = direction == ScrollDirection::horizontal ? candidate.center().x()
                                                                      : candidate.center().y();
        if (!closest) {
            closest = &candidate;
            continue;
        }
        const double best = direction == ScrollDirection::horizontal ? closest->center().x()
                                                                     : closest->center().y();
        // The strict comparison keeps the earlier candidate on a tie.
        if (std::abs(along - center) < std::abs(best - center)) closest = &candidate;
    }
    return closest;
}

QPointF SnappingStripLayout::targetContentOffset(const QPointF& proposed,
                                                 const QPointF& velocity) const {
    if (!collectionView_) return proposed;
    const int count = collectionView_->numberOfItems();
    // At least one item is needed from here on: with none, last would fall below first, and
    // std::clamp requires ordered bounds.
    if (count <= 0) return proposed;
    const QSizeF bounds = collectionView_->boundsSize();
    const QPointF current = collectionView_->contentOffset();
    const bool horizontal = scrollDirection == ScrollDirection::horizontal;
    // The offsets that centre the first and the last item: a swipe ends between them, never on
    // an empty stretch past either end.
    const EdgeInsets inset = collectionView_->contentInset();
    const double first = -(horizontal ? inset.left : inset.top);
    // For five default items in a view 300 wide, first is -125 and last is -125 + 4 * 60 = 115.
    const double last = first + (count - 1) * pageLength();
    const auto clamped = [&](double along) {
        const double kept = std::clamp(along, first, last);
        return horizontal ? QPointF(kept, proposed.y()) : QPointF(proposed.x(), kept);
    };
    if (horizontal ? (proposed.x() < first || proposed.x() > last)
                   : (proposed.y() < first || proposed.y() > last))
        return clamped(horizontal ? proposed.x() : proposed.y());
    const QRectF visible(
        horizontal ? QPointF(proposed.x(), current.y()) : QPointF(current.x(), proposed.y()),
        bounds);
    const QList<LayoutAttributes> attributes = layoutAttributesForElements(visible);
    if (attributes.isEmpty()) return proposed;
    const double center =
        horizontal ? proposed.x() + bounds.width() / 2 : proposed.y() + bounds.height() / 2;
    const LayoutAttributes* closest = closestAttributes(attributes, center, scrollDirection);
    if (!closest) return proposed;

    const double half = horizontal ? bounds.width() / 2 : bounds.height() / 2;
    // Turns the item's centre back into an offset. In that 300 wide view a proposed offset of 20
    // has its centre at 170; row 2, centred at 145, is nearest, so the target is 145 - 150 = -5.
    // Had the swipe started at 10 with positive speed, -5 would lie behind it, and the step below
    // makes it 55, which centres row 3.
    double target = (horizontal ? closest->center().x() : closest->center().y()) - half;
    const double from = horizontal ? current.x() : current.y();
    const double speed = horizontal ? velocity.x() : velocity.y();
    // A fling whose nearest item lies behind where it started goes one page on instead.
    if ((speed < 0 && target - from > 0) || (speed > 0 && target - from < 0))
        target += speed > 0 ? pageLength() : -pageLength();
    // The extra page can pass either end, so the limits are applied again.
    return clamped(target);
}

// Gives nullopt when the centre falls in the spacing between two items, as it can in mid-scroll.
std::optional<int> SnappingStripLayout::centeredPage() const {
    if (!collectionView_) return std::nullopt;
    const QPointF offset = collectionView_->contentOffset();
    const QSizeF bounds = collectionView_->boundsSize();
    return indexPathForItemAtPoint(
        {offset.x() + bounds.width() / 2, offset.y() + bounds.height() / 2});
}

void SnappingStripLayout::scrollToPage(int index, bool animated) {
    if (!collectionView_) return;
    const QPointF current = collectionView_->contentOffset();
    const EdgeInsets inset = collectionView_->contentInset();
    if (scrollDirection == ScrollDirection::horizontal) {
        // The same offsets that targetContentOffset settles on: row 0 at minus the inset, one page
        // more for each row. A move of 1 or less is set without animation.
        const double x = pageLength() * index - inset.left;
        collectionView_->setContentOffset({x, current.y()},
                                          animated && std::abs(current.x() - x) > 1);
    } else {
        const double y = pageLength() * index - inset.top;
        collectionView_->setContentOffset({current.x(), y},
                                          animated && std::abs(current.y() - y) > 1);
    }
}

}  // namespace lumvik
