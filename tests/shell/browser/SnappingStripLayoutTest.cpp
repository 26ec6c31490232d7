// The strip layout's geometry without widgets: re-centring the first item, snapping a released
// swipe (nearest item, first of a tie, one page on for a reversed fling, never past either end),
// the centred page and
// scrolling to a page, on a fake scroll view.

#include <gtest/gtest.h>

#include "lumvik/shell/browser/SnappingStripLayout.h"

using namespace lumvik;

namespace {

struct FakeStrip : StripScrollView {
    QSizeF boundsSize() const override { return bounds; }
    QPointF contentOffset() const override { return offset; }
    void setContentOffset(const QPointF& to, bool isAnimated) override {
        offset = to;
        animated = isAnimated;
        ++offsetSets;
    }
    EdgeInsets contentInset() const override { return inset; }
    void setContentInset(const EdgeInsets& to) override { inset = to; }
    int numberOfItems() const override { return count; }

    QSizeF bounds{1000, 500};
    QPointF offset;
    EdgeInsets inset;
    int count = 6;
    bool animated = false;
    int offsetSets = 0;
};

// A strip 500 high with the browser's items: 0.9 of the height, portrait, 20 apart.
class Strip : public ::testing::Test {
  protected:
    void SetUp() override {
        layout.minimumLineSpacing = 20;
        const double h = 0.9 * view.bounds.height();
        layout.itemSize = QSizeF(h * 9 / 16, h);
        layout.setCollectionView(&view);
        layout.invalidateLayout();
    }
    double page() const { return layout.itemSize.width() + layout.minimumLineSpacing; }
    double inset() const { return (view.bounds.width() - 253.125) / 2; }
    // The offset that centres item row.
    double centred(int row) const { return row * page() - inset(); }

    FakeStrip view;
    SnappingStripLayout layout;
};

TEST_F(Strip, A500HighStripCentresItsFirstOfPortraitItems20Apart) {
    EXPECT_EQ(layout.itemSize, QSizeF(253.125, 450));
    EXPECT_EQ(layout.frameForItem(1).left() - layout.frameForItem(0).right(), 20);
    EXPECT_EQ(layout.frameForItem(0).top(), 25);  // centred across the strip
    EXPECT_EQ(view.inset, (EdgeInsets{0, inset(), 0, inset()}));
    EXPECT_EQ(view.offset, QPointF(-inset(), 0));
    EXPECT_EQ(layout.centeredPage(), 0);
    EXPECT_EQ(layout.lastCollectionViewSize, view.bounds);
    EXPECT_EQ(layout.lastItemSize, layout.itemSize);
    EXPECT_EQ(layout.lastScrollDirection, ScrollDirection::horizontal);
}

TEST_F(Strip, ReCentresOnlyWhenTheSizeDirectionOrItemSizeChanges) {
    view.offset = QPointF(centred(3), 0);
    layout.invalidateLayout();
    EXPECT_EQ(view.offset, QPointF(centred(3), 0)) << "nothing changed: the position stays";

    view.bounds = QSizeF(800, 500);  // a rotation, say
    layout.invalidateLayout();
    EXPECT_EQ(view.offset, QPointF(-(800 - 253.125) / 2, 0));
    EXPECT_EQ(layout.itemSize, QSizeF(253.125, 450)) << "the item size is the first layouts'";

    layout.scrollDirection = ScrollDirection::vertical;
    layout.invalidateLayout();
    EXPECT_EQ(view.inset, (EdgeInsets{25, 0, 25, 0}));
    EXPECT_EQ(view.offset, QPointF(0, -25));
    EXPECT_EQ(layout.centeredPage(), 0);
}

TEST_F(Strip, SnapsARelease) {
    struct Case {
        const char* name;
        double from, proposed, velocity;
        double target;
    };
    const Case cases[] = {
        // No speed: the item nearest the proposed centre, either side of the middle.
        {"still, nearer the first", centred(0), centred(0) + 0.4 * page(), 0, centred(0)},
        {"still, nearer the second", centred(0), centred(0) + 0.6 * page(), 0, centred(1)},
        // A forward fling lands where it was going.
        {"forward fling", centred(1), centred(3) + 10, 2, centred(3)},
        // Flinging back but the nearest item lies ahead: one item earlier instead.
        {"reversed fling back", centred(2) - 0.3 * page(), centred(2) - 0.4 * page(), -0.1,
         centred(1)},
        // Flinging forward but the nearest item lies behind: one item further instead.
        {"reversed fling forward", centred(2) + 0.3 * page(), centred(2) + 0.4 * page(), 0.1,
         centred(3)},
        // The strip ends at its first and last items, however fast the fling.
        {"far past the end", centred(4), 1e6, 50, centred(5)},
        {"far before the start", centred(1), -1e6, -50, centred(0)},
        {"past the last item", centred(5) + 0.3 * page(), centred(5) + 0.4 * page(), 0.1,
         centred(5)},
        {"before the first item", centred(0) - 0.3 * page(), centred(0) - 0.4 * page(), -0.1,
         centred(0)},
    };
    for (const Case& c : cases) {
        view.offset = QPointF(c.from, 0);
        const QPointF target =
            layout.targetContentOffset(QPointF(c.proposed, 7), QPointF(c.velocity, 0));
        EXPECT_DOUBLE_EQ(target.x(), c.target) << c.name;
        EXPECT_EQ(target.y(), 7) << c.name << ": the other axis is the proposed one";
    }
    // An empty strip has nothing to snap to: the proposed offset stands.
    view.count = 0;
    EXPECT_EQ(layout.targetContentOffset(QPointF(1e6, 0), QPointF(1, 0)), QPointF(1e6, 0));
    layout.setCollectionView(nullptr);
    EXPECT_EQ(layout.targetContentOffset(QPointF(5, 6), QPointF(1, 0)), QPointF(5, 6));
    EXPECT_EQ(layout.centeredPage(), std::nullopt);
}

TEST_F(Strip, ATieKeepsTheFirstListed) {
    QList<LayoutAttributes> items{
        {0, QRectF(0, 0, 10, 10)}, {1, QRectF(20, 0, 10, 10)}, {2, QRectF(40, 0, 10, 10)}};
    // Centres 5 and 25 are both 10 from 15.
    EXPECT_EQ(SnappingStripLayout::closestAttributes(items, 15, ScrollDirection::horizontal)->row,
              0);
    EXPECT_EQ(SnappingStripLayout::closestAttributes(items, 16, ScrollDirection::horizontal)->row,
              1);
    items[0].category = LayoutAttributes::Category::supplementaryView;
    EXPECT_EQ(SnappingStripLayout::closestAttributes(items, 15, ScrollDirection::horizontal)->row,
              1);
    // Through a release exactly halfway between two items.
    view.offset = QPointF(centred(0), 0);
    EXPECT_DOUBLE_EQ(layout.targetContentOffset(QPointF(centred(0) + page() / 2, 0), {}).x(),
                     centred(0));
}

TEST_F(Strip, TheCentredPageAndScrollingToAPage) {
    view.offset = QPointF(centred(4), 0);
    EXPECT_EQ(layout.centeredPage(), 4);
    // The centre 10 points past item 4's end, in the gap before item 5.
    view.offset = QPointF(centred(4) + 253.125 / 2 + 10, 0);
    EXPECT_EQ(layout.centeredPage(), std::nullopt);

    view.offset = QPointF(centred(0), 0);
    layout.scrollToPage(2, true);
    EXPECT_DOUBLE_EQ(view.offset.x(), centred(2));
    EXPECT_TRUE(view.animated);
    layout.scrollToPage(2, true);
    EXPECT_FALSE(view.animated) << "already there: no animation";
    layout.scrollToPage(5, false);
    EXPECT_DOUBLE_EQ(view.offset.x(), centred(5));
    EXPECT_FALSE(view.animated);
    EXPECT_EQ(layout.centeredPage(), 5);
}

}  // namespace
