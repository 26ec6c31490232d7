// The panels' strip of cells offscreen with real events: what a tap reports and selects by the
// strip's style, the wheel, the cells announced as they come into view, and right to left.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "lumvik/panels/base/widgets/CellStrip.h"

using namespace lumvik;

namespace {

// Feeds mouse and wheel events to a CellStrip and checks what it selects, signals, lays out and
// keeps in view. Cells reach the strip in two ways: ready made through setCells, or from a factory
// that it uses on reload. The factory tests show the strip first and reload afterwards, so that
// cells are laid out against the real size. MarkedCell remembers what the strip last told it
// through SelectableCell, and showsSelected reads that or a button's checked state, so one test
// body serves both kinds.
class MarkedCell : public QWidget, public SelectableCell {
  public:
    using QWidget::QWidget;
    void setCellSelected(bool selected) override { marked = selected; }
    bool marked = false;
};

enum class Kind { button, selectable };

QList<QWidget*> makeCells(Kind kind, int count) {
    QList<QWidget*> cells;
    for (int i = 0; i < count; ++i)
        cells.append(kind == Kind::button ? static_cast<QWidget*>(new QPushButton)
                                          : new MarkedCell);
    return cells;
}

// A cell that is no button is cast unchecked to MarkedCell, so only cells from makeCells may be
// passed here, not the plain widgets that the factories below create.
bool showsSelected(QWidget* cell) {
    if (auto* button = qobject_cast<QPushButton*>(cell)) return button->isChecked();
    return static_cast<MarkedCell*>(cell)->marked;
}

void show(CellStrip& strip, QSize size) {
    strip.resize(size);
    strip.show();
    // In a helper a failed ASSERT only returns from the helper: the calling test is marked as
    // failed but runs on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
}

TEST(CellStrip, ATapReportsTheCellAndSelectsItWhereTheStyleSaysSo) {
    struct Case {
        Kind kind;
        bool selectOnTap;
    };
    for (const Case c : {Case{Kind::button, true}, Case{Kind::selectable, true},
                         Case{Kind::selectable, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.selectOnTap);
        CellStrip strip({.selectOnTap = c.selectOnTap});
        strip.setCells(makeCells(c.kind, 3));
        show(strip, {300, 60});
        QSignalSpy taps(&strip, &CellStrip::tapped);
        // Cell 1 goes first so that the second tap has a selection to move: with selectOnTap the
        // strip must end on 0 with cell 1 cleared.
        QTest::mouseClick(strip.cell(1), Qt::LeftButton);
        QTest::mouseClick(strip.cell(0), Qt::LeftButton);
        // Asserted, because the next lines index into the recorded signals.
        ASSERT_EQ(taps.size(), 2);
        EXPECT_EQ(taps[0][0].toInt(), 1);
        EXPECT_EQ(taps[1][0].toInt(), 0);
        // -1 stands for no selection, which is what taps leave behind when the style does not
        // select.
        EXPECT_EQ(strip.selectedItem(), c.selectOnTap ? 0 : -1);
        EXPECT_EQ(showsSelected(strip.cell(0)), c.selectOnTap);
        EXPECT_FALSE(showsSelected(strip.cell(1))) << "one cell at a time";

        // A press that leaves the cell before its release is no tap.
        QTest::mousePress(strip.cell(2), Qt::LeftButton);
        // The point is in the cell's own coordinates, so (-5, -5) lies above and to the left of
        // it.
        QTest::mouseRelease(strip.cell(2), Qt::LeftButton, {}, QPoint(-5, -5));
        EXPECT_EQ(taps.size(), 2);
        // Selecting from the panel is silent.
        strip.selectItem(2);
        EXPECT_TRUE(showsSelected(strip.cell(2)));
        EXPECT_FALSE(showsSelected(strip.cell(0)));
        EXPECT_EQ(taps.size(), 2);
    }
}

TEST(CellStrip, GivenCellsAreSquaresAsHighAsTheRowWithinTheInsets) {
    CellStrip strip({.spacing = 8, .insets = 8});
    strip.setCells(makeCells(Kind::button, 3));
    show(strip, {300, 70});
    // The height of 70 less an inset of 8 at the top and the bottom leaves squares of 54.
    EXPECT_EQ(strip.cell(0)->geometry(), QRect(8, 8, 54, 54));
    EXPECT_EQ(strip.cell(1)->x(), 8 + 54 + 8);
    // New cells replace the old ones, none selected.
    strip.selectItem(1);
    strip.setCells(makeCells(Kind::button, 2));
    EXPECT_EQ(strip.count(), 2);
    EXPECT_EQ(strip.selectedItem(), -1);
}

TEST(CellStrip, SquaresFollowTheWidthButFitALowGridsHeight) {
    // A third of the width, as the sticker panels ask: tall enough, three to a row; in a wide,
    // low grid, as high as the grid and more to a row.
    const struct {
        QSize size;
        // For 330 wide, (330 - 30) / 3 = 100, and three cells with two gaps take 320. For 1000
        // wide the sizer's 323 is cut to the height of 90, and ten cells with nine gaps take 990,
        // so an eleventh does not fit.
        int side, perRow;
    } cases[] = {{{330, 400}, 100, 3}, {{1000, 90}, 90, 10}};
    for (const auto& c : cases) {
        CellStrip strip({.flow = CellStrip::Flow::grid,
                         .sizer = CellStrip::squares([](double width) { return (width - 30) / 3; }),
                         .spacing = 10,
                         .insets = 0});
        // Twelve cells of 100 make four rows, 430 high with their gaps, in a grid of 400. A scroll
        // bar there could take some of the width from which the side is worked out.
        strip.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip.setCellFactory([](QWidget* parent) { return new QWidget(parent); });
        show(strip, c.size);
        // Twelve is enough for both cases: cell(perRow), the first of the second row, exists even
        // with ten to a row.
        strip.reload(12);
        EXPECT_EQ(strip.cell(0)->size(), QSize(c.side, c.side)) << c.size.width();
        EXPECT_EQ(strip.cell(c.perRow - 1)->y(), 0) << c.size.width();
        EXPECT_GT(strip.cell(c.perRow)->y(), 0) << c.size.width();
    }
}

TEST(CellStrip, TheWheelScrollsARowSidewaysAndCellsAreAnnouncedAsTheyComeIntoView) {
    // The sizer ignores the size it is given, so twenty cells need at least 1000 across in a strip
    // 200 wide.
    CellStrip strip({.sizer = [](QSizeF) { return QSizeF(50, 50); }});
    strip.setCellFactory([](QWidget* parent) { return new QWidget(parent); });
    show(strip, {200, 60});
    // Both spies are attached before the reload, since the reload itself announces the first
    // cells.
    QSignalSpy shown(&strip, &CellStrip::willDisplay);
    QSignalSpy gone(&strip, &CellStrip::didEndDisplaying);
    strip.reload(20);
    const QList<int> first = strip.displayedItems();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.first(), 0);
    EXPECT_LT(first.last(), 19);
    // One signal for each cell in view: none is announced twice and none beyond the edge.
    EXPECT_EQ(shown.size(), first.size());

    // The turn is purely vertical, -480 in angle units or four notches of 120, and has no pixel
    // delta. The row turns it into 240 sideways, 60 a notch.
    QWheelEvent turn(QPointF(100, 30), strip.mapToGlobal(QPointF(100, 30)), {}, {0, -480},
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip.viewport(), &turn);
    EXPECT_EQ(strip.horizontalScrollBar()->value(), 240);
    EXPECT_FALSE(strip.isDisplayed(0));
    EXPECT_TRUE(strip.isDisplayed(5));
    EXPECT_GT(gone.size(), 0);

    // Hidden, nothing is in view; a reload of fewer cells keeps the ones made.
    QWidget* kept = strip.cell(1);
    strip.hide();
    EXPECT_TRUE(strip.displayedItems().isEmpty());
    strip.reload(3);
    EXPECT_EQ(strip.cell(1), kept);
    // An index past the new count gives null, even though a cell was there before the reload.
    EXPECT_EQ(strip.cell(3), nullptr);
}

// The strip passes on (leaves unaccepted) a turn that moves nothing, so that the panel holding it
// scrolls instead.
TEST(CellStrip, AWheelTurnThatMovesNothingGoesOnToWhatHoldsTheStrip) {
    CellStrip strip({.sizer = [](QSizeF) { return QSizeF(50, 50); }});
    strip.setCellFactory([](QWidget* parent) { return new QWidget(parent); });
    show(strip, {200, 60});
    strip.reload(3);  // all in view: nothing to scroll sideways
    // Sends one vertical turn and returns whether it was taken. A new wheel event starts out
    // accepted, so false means that the strip ignored it.
    const auto turn = [&](QPoint delta) {
        QWheelEvent event(QPointF(100, 30), strip.mapToGlobal(QPointF(100, 30)), {}, delta,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip.viewport(), &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(turn({0, -120}));
    EXPECT_EQ(strip.horizontalScrollBar()->value(), 0);
    strip.reload(20);
    // The same turn is now taken, because twenty cells overflow the 200 that three cells of 50 did
    // not fill.
    EXPECT_TRUE(turn({0, -120})) << "a row that scrolls takes the turn";
    EXPECT_GT(strip.horizontalScrollBar()->value(), 0);
}

TEST(CellStrip, RightToLeftTheFirstItemIsAtTheRightEndAndInView) {
    for (const auto flow : {CellStrip::Flow::row, CellStrip::Flow::grid}) {
        SCOPED_TRACE(flow == CellStrip::Flow::row ? "row" : "grid");
        CellStrip strip({.flow = flow, .sizer = [](QSizeF) { return QSizeF(60, 60); }, .insets = 0});
        strip.setCellFactory([](QWidget* parent) { return new QWidget(parent); });
        strip.setLayoutDirection(Qt::RightToLeft);
        show(strip, {200, 140});
        strip.reload(10);
        strip.scrollToStart();
        // Runs the event loop briefly, so that layout or scrolling left for later is done before
        // positions are read.
        QTest::qWait(20);
        const QWidget* content = strip.cell(0)->parentWidget();
        // QRect::right() is x + width - 1, so a cell flush with the right end has right() equal to
        // the content's width less one. This holds only because the insets are 0.
        EXPECT_EQ(strip.cell(0)->geometry().right(), content->width() - 1);
        EXPECT_LT(strip.cell(1)->x(), strip.cell(0)->x());
        // Mapped into the strip, so this checks the scroll position as well as the place in the
        // content: the left edge of the first cell must not be cut off.
        EXPECT_GE(strip.cell(0)->mapTo(&strip, QPoint(0, 0)).x(), 0);
        EXPECT_TRUE(strip.isDisplayed(0));
        // Ten cells of 60 need at least 600 in a row 200 wide, so the first and the last cannot
        // both be in view.
        if (flow == CellStrip::Flow::row) EXPECT_FALSE(strip.isDisplayed(9));
    }
}

}  // namespace
