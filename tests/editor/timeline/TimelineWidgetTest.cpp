// The timeline in the editor screen, offscreen with real mouse events over a shipped template:
// choosing an item, dragging its end thumb (the project's timing changes and the preview is built
// once more), dragging the strip (the editor's time follows) and the wheel. The gestures run left
// to right and right to left, where time runs leftwards and every place on the strip mirrors.
#include <gtest/gtest.h>

#include <atomic>

#include <QApplication>
#include <QPushButton>
#include <QScroller>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "QtTry.h"
#include "TimelineFakes.h"
#include "lumvik/editor/CompositionServices.h"
#include "lumvik/editor/ProjectListStore.h"
#include "lumvik/editor/timeline/widgets/RZTimelinePart.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/store/SharedManager.h"

using namespace lumvik;

namespace {

class CountingBuilder : public PreviewBuilder {
  public:
    PreviewItem build(const ProjectPtr& project, double longSide,
                      const BuildSteps& steps) override {
        ++builds;
        return real.build(project, longSide, steps);
    }
    CompositionPreviewBuilder real;
    std::atomic<int> builds = 0;  // counted on the build's thread
};

class TimelineScreen : public ::testing::TestWithParam<Qt::LayoutDirection> {
  protected:
    void SetUp() override {
        QApplication::setLayoutDirection(GetParam());
        ASSERT_TRUE(documents.isValid());
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        const auto& categories = SharedManager::shared().templates.categories;
        ASSERT_FALSE(categories.isEmpty());
        project = categories.first().makeProjects().first();
        EditorWidgetServices services;
        services.builder = builder;
        services.store = std::make_shared<ProjectListStore>(list);
        services.installers = {installTimeline<EditorWidget>};
        screen = std::make_unique<EditorWidget>(project, true, std::move(services));
        screen->resize(900, 700);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
        timeline = screen->findChild<RZTimelineWidget*>();
        ASSERT_TRUE(timeline);
        // The first build has ended and its player shows the preview.
        QTRY_VERIFY_WITH_TIMEOUT(screen->controller().hasPlayer(), 10000);
        QTest::qWait(200);
    }
    void TearDown() override {
        screen.reset();
        qunsetenv("LUMVIK_DOCUMENTS");
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    RZTimelineView& model() { return timeline->timeline(); }
    // Which way later times lie on the screen: +1 rightwards, -1 leftwards.
    int later() const { return GetParam() == Qt::RightToLeft ? -1 : 1; }
    // A point of the widget at a content point (which is laid out left to right).
    QPoint at(QPointF content) const {
        const QPointF inView = content - QPointF(timeline->timeline().contentOffsetX(), 0);
        const double x = later() > 0 ? inView.x() : timeline->width() - inView.x();
        return QPointF(x, inView.y()).toPoint();
    }
    // count texts of 2 s at the start, each in a row of its own.
    void addTextRows(int count) {
        for (int i = 0; i < count; ++i) {
            auto text = TextInfo::initWithDictionary({});
            text->text = QStringLiteral("row %1").arg(i);
            text->atTime = 0;
            text->duration = 2;
            project->textArray.append(text);
        }
        project->rebuildLayerList();
        model().reload();
    }
    void drag(QPoint from, QPoint by, int steps = 10) {
        QTest::mousePress(timeline, Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i) QTest::mouseMove(timeline, from + by * i / steps, 16);
        QTest::mouseRelease(timeline, Qt::LeftButton, {}, from + by, 16);
    }

    QTemporaryDir documents;
    ProjectManager list;
    ProjectPtr project;
    std::shared_ptr<CountingBuilder> builder = std::make_shared<CountingBuilder>();
    std::unique_ptr<EditorWidget> screen;
    RZTimelineWidget* timeline = nullptr;
};

TEST_P(TimelineScreen, DraggingAnEndThumbRetimesTheItemAndRebuildsOnce) {
    ASSERT_FALSE(model().overayChannel().empty()) << "the template has items";
    const RZTimelineCell& cell = *model().overayChannel().front();
    const BaseInfoPtr layer = cell.mediaInfo;
    const QRectF rect = model().contentRect(cell);
    // Choose the item near its start, where its own sub-cells or label are.
    QTest::mouseClick(timeline, Qt::LeftButton, {}, at(rect.topLeft() + QPointF(8, 17)));
    ASSERT_EQ(screen->controller().timelineLayer(), layer);
    ASSERT_EQ(screen->controller().timelineLayer(), layer);
    ASSERT_FALSE(model().rightThumb().hidden);

    const double duration = layer->duration;
    const int builds = builder->builds;
    const auto snapshots = project->projectHistory.size();
    const QPoint thumb = at(model().rightThumb().frame.center());
    drag(thumb, QPoint(-25 * later(), 0));
    EXPECT_NEAR(layer->duration, duration - 0.5, 1e-6);
    QTRY_VERIFY_WITH_TIMEOUT(builder->builds == builds + 1 && !screen->controller().building(),
                             10000);
    QTest::qWait(300);
    EXPECT_EQ(builder->builds, builds + 1) << "one rebuild at the drag's end";
    EXPECT_EQ(project->projectHistory.size(), snapshots + 1);
    EXPECT_TRUE(screen->button("btnUndo")->isEnabled());
}

TEST_P(TimelineScreen, AHeldPressMovesAnItemAndAQuickDragDoesNot) {
    ASSERT_FALSE(model().overayChannel().empty());
    // The last item of the rows in view.
    BaseInfoPtr layer;
    for (const auto& cell : model().overayChannel())
        if (model().contentRect(*cell).bottom() <= timeline->height()) layer = cell->mediaInfo;
    ASSERT_TRUE(layer);
    auto press = [&] { return at(model().contentRect(*model().findCell(layer)).center()); };
    const double start = layer->atTime;
    drag(press(), QPoint(50 * later(), 0));
    EXPECT_EQ(layer->atTime, start) << "without the long press the strip scrolls instead";
    QTRY_COMPARE_WITH_TIMEOUT(timeline->scroller()->state(), QScroller::Inactive, 5000);

    const QPoint from = press();
    QTest::mousePress(timeline, Qt::LeftButton, {}, from);
    QTest::qWait(RZTimelineWidget::longPressMs);
    // A busy machine may run the long press's timer late.
    QTRY_VERIFY_WITH_TIMEOUT(model().findCell(layer)->isLongTab, 5000);
    for (int i = 1; i <= 5; ++i) QTest::mouseMove(timeline, from + QPoint(10 * i * later(), 0), 16);
    QTest::mouseRelease(timeline, Qt::LeftButton, {}, from + QPoint(50 * later(), 0), 16);
    EXPECT_NEAR(layer->atTime, start + 1, 1e-6);
    EXPECT_EQ(model().selectedCell(), model().findCell(layer));
    EXPECT_TRUE(screen->button("btnUndo")->isEnabled());
}

TEST_P(TimelineScreen, DraggingTheStripMovesTheEditorsTime) {
    const double before = screen->controller().seekTime();
    // Under the rows, where nothing is: a drag towards earlier times shows later ones.
    const QPoint start(later() > 0 ? timeline->width() - 50 : 50, timeline->height() - 4);
    drag(start, QPoint(-200 * later(), 0), 20);
    QScroller* scroller = timeline->scroller();
    QTRY_COMPARE_WITH_TIMEOUT(scroller->state(), QScroller::Inactive, 5000);
    const double offset = model().contentOffsetX();
    EXPECT_GT(offset, 100);
    EXPECT_NEAR(screen->controller().seekTime(), model().scrollTime(offset), 1e-9);
    EXPECT_GT(screen->controller().seekTime(), before);

    // Shift+wheel: a notch down is half a second later.
    const double time = screen->controller().seekTime();
    QWheelEvent wheel(QPointF(100, 100), timeline->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(timeline, &wheel);
    EXPECT_NEAR(screen->controller().seekTime(), time + 0.5, 1e-9);
}

// With more rows than fit, the wheel scrolls the rows (a row a notch, no further than they go)
// and Shift+wheel the time.
TEST_P(TimelineScreen, TheWheelScrollsOverflowingRowsAndShiftWheelTheTime) {
    addTextRows(12);
    ASSERT_LT(model().lowestRowsTop(), -RZTimelineView::rowPitch) << "the rows overflow";
    const double time = screen->controller().seekTime();
    auto turn = [&](int notches, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(QPointF(100, 100), timeline->mapToGlobal(QPointF(100, 100)), QPoint(),
                          QPoint(0, -120 * notches), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(timeline, &wheel);
    };
    turn(1, Qt::NoModifier);
    EXPECT_EQ(model().overViewFrame().top(), -RZTimelineView::rowPitch);
    EXPECT_EQ(screen->controller().seekTime(), time) << "the time stays";
    turn(40, Qt::NoModifier);
    EXPECT_EQ(model().overViewFrame().top(), model().lowestRowsTop()) << "to the last row";
    turn(-1, Qt::NoModifier);
    EXPECT_EQ(model().overViewFrame().top(), model().lowestRowsTop() + RZTimelineView::rowPitch);
    const double top = model().overViewFrame().top();
    turn(1, Qt::ShiftModifier);
    EXPECT_NEAR(screen->controller().seekTime(), time + 0.5, 1e-9);
    EXPECT_EQ(model().overViewFrame().top(), top) << "the rows stay";
}

// The chosen item's row dragged up under the strip takes its thumbs with it: a drag where its
// end thumb would stand, over the strip, retimes nothing out of sight.
TEST_P(TimelineScreen, ThumbsOfARowDraggedOutOfSightEditNothing) {
    addTextRows(6);
    ASSERT_LT(model().lowestRowsTop(), -RZTimelineView::rowPitch) << "the rows overflow";
    const RZTimelineCell* first = nullptr;
    for (const auto& cell : model().overayChannel())
        if (cell->row == 0) first = cell.get();
    ASSERT_TRUE(first);
    const BaseInfoPtr layer = first->mediaInfo;
    QTest::mouseClick(timeline, Qt::LeftButton, {},
                      at(model().contentRect(*first).topLeft() + QPointF(8, 17)));
    ASSERT_EQ(screen->controller().timelineLayer(), layer);
    ASSERT_FALSE(model().rightThumb().hidden);
    const double endX = model().rightThumb().frame.center().x();

    // The rows dragged up from below them, by more than a row's height.
    drag(QPoint(timeline->width() / 2, timeline->height() - 4), QPoint(0, -60));
    const double top = model().overViewFrame().top();
    const double rowMiddle = RZTimelineView::overlayY + top + RZTimelineView::overlayH / 2;
    ASSERT_LT(rowMiddle, RZTimelineView::overlayY) << "the row went under the strip: " << top;
    EXPECT_EQ(screen->controller().timelineLayer(), layer) << "still the chosen layer";
    EXPECT_TRUE(model().leftThumb().hidden && model().rightThumb().hidden);

    const double duration = layer->duration, atTime = layer->atTime;
    const auto snapshots = project->projectHistory.size();
    drag(at(QPointF(endX, rowMiddle)), QPoint(-40 * later(), 0));
    QTRY_COMPARE_WITH_TIMEOUT(timeline->scroller()->state(), QScroller::Inactive, 5000);
    EXPECT_EQ(layer->duration, duration) << "the hidden layer keeps its length";
    EXPECT_EQ(layer->atTime, atTime);
    EXPECT_EQ(project->projectHistory.size(), snapshots);
}

// What the strip tells tools that read the screen: each item's whole frame, in sight or not,
// and the area the rows show in. A row below the area is brought into sight by one drag of the
// rows by the distance between them, in a few moves.
TEST_P(TimelineScreen, TheItemsTellWhereARowOutOfSightIsAndOneDragBringsIt) {
    addTextRows(6);
    ASSERT_LT(model().lowestRowsTop(), -RZTimelineView::rowPitch) << "the rows overflow";
    const QRectF rows = timeline->property("rowsArea").toRectF();
    EXPECT_EQ(rows.top(), RZTimelineView::overlayY);
    EXPECT_EQ(rows.bottom(), timeline->height());
    auto lowest = [&] {
        QVariantMap last;
        for (const QVariant& item : timeline->property("items").toList())
            if (last.isEmpty() || item.toMap().value("frame").toRectF().bottom() >
                                      last.value("frame").toRectF().bottom())
                last = item.toMap();
        return last;
    };
    const QRectF frame = lowest().value("frame").toRectF();
    EXPECT_GT(frame.top(), rows.bottom()) << "the last row is below the strip";
    EXPECT_TRUE(lowest().value("rect").toRectF().isEmpty()) << "and not in sight";

    const int by = int(rows.center().y() - frame.center().y());
    drag(QPoint(timeline->width() / 2 + 120 * later(), int(rows.bottom()) - 4), QPoint(0, by), 3);
    const QVariantMap after = lowest();
    const QRectF shown = after.value("rect").toRectF();
    ASSERT_FALSE(shown.isEmpty()) << "the last row came into sight";
    EXPECT_EQ(shown,
              after.value("frame").toRectF() & QRectF(QPointF(0, 0), QSizeF(timeline->size())));
    EXPECT_TRUE(rows.contains(shown));
}

TEST_P(TimelineScreen, PlaybackMovesTheStripAndAScrollPausesIt) {
    QTest::mouseClick(screen->button("btnPlay"), Qt::LeftButton);
    ASSERT_TRUE(screen->controller().isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(model().contentOffsetX() > 0, 5000);
    const QPoint start(timeline->width() / 2, timeline->height() - 4);
    drag(start, QPoint(-100 * later(), 0));
    EXPECT_FALSE(screen->controller().isPlaying());
}

TEST_P(TimelineScreen, TimeRunsFromThePlayheadTowardsTheEndSide) {
    ASSERT_LT(model().contentOffsetX(), 1) << "the playhead at the start";
    ASSERT_FALSE(project->bgArray.isEmpty());
    const int middle = timeline->width() / 2;
    const int strip = 45;  // the backgrounds' row, under the ruler
    // The strip starts at the playhead and runs towards later times only.
    const QColor empty(0x1c, 0x1c, 0x24);
    auto color = [&](int x) { return timeline->grab().toImage().pixelColor(x, strip); };
    QTRY_COMPARE_WITH_TIMEOUT(color(middle - 40 * later()), empty, 2000);
    EXPECT_NE(color(middle + 40 * later()), empty);

    // A tap just past the playhead chooses the first background and shows half a second into it.
    QTest::mouseClick(timeline, Qt::LeftButton, {}, QPoint(middle + 12 * later(), strip));
    const MediaInfoPtr first = project->bgArray.first();
    ASSERT_EQ(screen->controller().timelineLayer(), first);
    const ContentInfoPtr content = screen->controller().timelineContent();
    ASSERT_TRUE(content);
    const double time = first->atTime + content->start + 0.5;
    EXPECT_DOUBLE_EQ(screen->controller().seekTime(), time);
    EXPECT_DOUBLE_EQ(model().contentOffsetX(), time * RZTimelineView::timelinePointsPerSecond);
    // Its end thumb stands at its end, on the side of later times.
    const QPoint end = at(model().rightThumb().frame.center());
    EXPECT_NEAR(end.x(), middle + later() * (first->duration - time) * 50, 1);
    // A tap before the start (and clear of its thumb), where no time is, drops the choice.
    QTest::mouseClick(timeline, Qt::LeftButton, {}, at(QPointF(middle - 40, strip)));
    EXPECT_FALSE(screen->controller().timelineLayer());
}

INSTANTIATE_TEST_SUITE_P(Directions, TimelineScreen,
                         ::testing::Values(Qt::LeftToRight, Qt::RightToLeft), [](const auto& info) {
                             return info.param == Qt::RightToLeft ? "RightToLeft" : "LeftToRight";
                         });

}  // namespace

namespace {

// A delegate that must not be told anything once its owner has let it go, as the editor's
// controller, deleted before the widgets of its screen, must not.
class GoneDelegate : public lumvik::testing::FakeTimelineDelegate {
  public:
    bool isPlaying() const override {
        if (gone) ++toldWhenGone;
        return FakeTimelineDelegate::isPlaying();
    }
    void timelineScrolled(double seconds) override {
        if (gone) ++toldWhenGone;
        FakeTimelineDelegate::timelineScrolled(seconds);
    }
    bool gone = false;
    mutable int toldWhenGone = 0;
};

// The timeline going while its strip is being dragged, or still glides after a fling, stops the
// strip and tells its delegate nothing of that last move.
TEST(TimelineGoing, AMovingStripTellsItsDelegateNothingAsItGoes) {
    for (const bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "gliding" : "dragged");
        GoneDelegate delegate;
        auto widget = std::make_unique<RZTimelineWidget>();
        widget->resize(600, 200);
        widget->timeline().delegate = &delegate;
        widget->timeline().project = lumvik::testing::projectOf({60});
        widget->timeline().reload();
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        // A quick drag towards earlier times.
        const QPoint from(widget->width() - 40, widget->height() - 4);
        QTest::mousePress(widget.get(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 8; ++i) QTest::mouseMove(widget.get(), from - QPoint(40 * i, 0), 5);
        if (letGo) {
            QTest::mouseRelease(widget.get(), Qt::LeftButton, {}, from - QPoint(320, 0), 5);
            ASSERT_TRUE(lumvik::test::waitFor(
                [&] { return widget->scroller()->state() == QScroller::Scrolling; }));
        } else {
            ASSERT_EQ(widget->scroller()->state(), QScroller::Dragging);
        }
        delegate.gone = true;
        widget.reset();
        EXPECT_EQ(delegate.toldWhenGone, 0);
    }
}

}  // namespace
