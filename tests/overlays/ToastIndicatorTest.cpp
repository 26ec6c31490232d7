/*
 * Checks the toast banner from its arithmetic up to its life on screen. The first tests call the
 * layout and icon functions directly, with sizes and expected results side by side. The fixture
 * tests then show real banners in a 700 x 500 window, drive them with mouse events and timers, and
 * watch position, alpha and the completion callback. Since slides and timeouts need the event
 * loop, those tests poll with qWaitFor() instead of reading a value straight after a call. The
 * last test lays out unshown banners to check where the texts go.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QWindow>
#include <cmath>

#include "lumvik/overlays/ToastIndicatorIcons.h"
#include "lumvik/overlays/ToastIndicatorLayout.h"
#include "lumvik/overlays/ToastIndicatorView.h"

namespace lumvik {
namespace {

using Side = ToastIndicatorPresentSide;

TEST(ToastIndicatorLayoutTest, PresetSizesMarginsAndHaptics) {
    const struct {
        ToastIndicatorIconPreset preset;
        QSizeF icon;
        QMarginsF margins;
        ToastIndicatorHaptic haptic;
    } cases[] = {
        {{ToastIndicatorIconPreset::done, {}},
         {24, 24},
         {15, 8, 15, 8},
         ToastIndicatorHaptic::success},
        {{ToastIndicatorIconPreset::error, {}},
         {14, 14},
         {19, 8, 19, 8},
         ToastIndicatorHaptic::error},
        {ToastIndicatorIconPreset::customImage(QImage()),
         {28, 28},
         {15, 8, 15, 8},
         ToastIndicatorHaptic::success},
    };
    // The icon size does not come from the picture: the custom preset holds a null image here and
    // still gets 28 x 28.
    for (const auto& c : cases) {
        const ToastIndicatorLayout layout = ToastIndicatorLayout::forPreset(c.preset);
        EXPECT_EQ(layout.iconSize(), c.icon) << c.preset.kind;
        EXPECT_EQ(layout.margins(), c.margins) << c.preset.kind;
        EXPECT_EQ(c.preset.haptic(), c.haptic) << c.preset.kind;
    }
}

TEST(ToastIndicatorLayoutTest, BannerWidths) {
    const struct {
        double title, factor, minimum, width;
    } cases[] = {
        {60, 2.5, 196, 196},                        // 150 raised to the least width
        {80, 2.5, 196, 200}, {150, 2.5, 196, 260},  // 375 lowered to the greatest
        {40, 1.8, 100, 100},                        // text only
        {80, 1.8, 100, 144}, {80.25, 2.5, 0, 201},  // 200.625 rounds to 201
    };
    // The title width is multiplied by the factor, then kept between the minimum and 260. For text
    // only, 40 x 1.8 = 72 is raised to 100, while 80 x 1.8 = 144 passes unchanged.
    for (const auto& c : cases)
        EXPECT_EQ(toastAreaWidth(c.title, c.factor, c.minimum, 260), c.width) << c.title;
}

TEST(ToastIndicatorLayoutTest, DragTranslation) {
    const struct {
        Side side;
        double t, moved;
    } cases[] = {
        {Side::top, -30, -30},        {Side::top, 100, 10},      {Side::top, 10000, 60},
        {Side::bottom, 30, 30},       {Side::bottom, -100, -10}, {Side::bottom, -10000, -60},
        {Side::center, -10000, -100}, {Side::center, 4, 2},      {Side::center, 0, 0},
    };
    // Towards its own edge a banner follows the pointer one to one, so top at -30 moves -30. Away
    // from it the distance is the square root, up to the limit: 100 gives 10, and 10000 gives 100,
    // cut to 60. A centre banner uses the root both ways, keeps the sign and is not held to the
    // limit, hence -100.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(toastDragTranslation(c.side, c.t, 60), c.moved)
            << int(c.side) << " " << c.t;
}

TEST(ToastIndicatorLayoutTest, HiddenAndVisiblePlaces) {
    const double window = 700, banner = 50;
    EXPECT_EQ(toastHiddenTransform(Side::top, window, banner), (ToastTransform{-50, 1}));
    // The distance from the top is the inset 5 plus 20 less 3, which makes 22.
    EXPECT_EQ(toastVisibleTransform(Side::top, window, banner, 5), (ToastTransform{22, 1}));
    EXPECT_EQ(toastHiddenTransform(Side::bottom, window, banner), (ToastTransform{750, 1}));
    // At the bottom the banner's height and both spacings come off the window: 700 - 50 - 20 - 3 =
    // 627. Hidden, it lies at 750, one banner height below the window's edge.
    EXPECT_EQ(toastVisibleTransform(Side::bottom, window, banner, 0), (ToastTransform{627, 1}));
    EXPECT_EQ(toastHiddenTransform(Side::center, window, banner), (ToastTransform{325, 0.9}));
    // A centre banner has the same place hidden and visible, (700 - 50) / 2 = 325; only the scale
    // differs.
    EXPECT_EQ(toastVisibleTransform(Side::center, window, banner, 0), (ToastTransform{325, 1}));
}

TEST(ToastIndicatorLayoutTest, Arrangements) {
    using A = ToastArrangement;
    EXPECT_EQ(toastArrangement(true, true, false, false), A::iconCentredTitle);
    // This row and the next differ only in the last flag, which decides between centred texts and
    // texts after the icon. Without a title the subtitle is dropped, as the iconOnly and nothing
    // rows show.
    EXPECT_EQ(toastArrangement(true, true, true, true), A::iconCentredTitleSubtitle);
    EXPECT_EQ(toastArrangement(true, true, true, false), A::iconLeadingTitleSubtitle);
    EXPECT_EQ(toastArrangement(true, false, true, true), A::iconOnly);
    EXPECT_EQ(toastArrangement(false, true, false, true), A::fullWidthTitle);
    EXPECT_EQ(toastArrangement(false, true, true, false), A::fullWidthTitleSubtitle);
    EXPECT_EQ(toastArrangement(false, false, true, true), A::nothing);
}

TEST(ToastIndicatorIconsTest, CheckMarkAndCrossStrokes) {
    const QList<QPointF> check = toastCheckMarkPoints(100);
    ASSERT_EQ(check.size(), 3);
    EXPECT_DOUBLE_EQ(check[0].x(), 19.6);
    EXPECT_DOUBLE_EQ(check[0].y(), 52.7);
    EXPECT_DOUBLE_EQ(check[1].x(), 47);
    EXPECT_DOUBLE_EQ(check[1].y(), 77.7);
    EXPECT_DOUBLE_EQ(check[2].x(), 99);
    EXPECT_DOUBLE_EQ(check[2].y(), 25);
    EXPECT_EQ(toastCrossStrokes(14),
              (QList<QList<QPointF>>{{{0, 0}, {14, 14}}, {{0, 14}, {14, 0}}}));

    ToastIndicatorIconDoneView done;
    done.resize(24, 24);
    done.animate();
    // The check mark is one stroke per animate() call, so two calls leave two strokes. The cross
    // below gets two strokes from a single call.
    done.animate();  // a second set over the first
    ASSERT_EQ(done.strokes().size(), 2);
    EXPECT_EQ(done.strokes()[0].points, toastCheckMarkPoints(24));
    EXPECT_EQ(done.strokes()[0].color, done.palette().color(QPalette::Highlight));
    // The stroke is drawn by moving strokeEnd to 1 over time, so the end value has to be waited
    // for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.strokes()[1].strokeEnd == 1; }, 2000));

    // The view is created without a parent, so the test has to delete it, and likewise the custom
    // one below.
    QWidget* error = createToastIconView({ToastIndicatorIconPreset::error, {}});
    auto* cross = qobject_cast<ToastIndicatorIconErrorView*>(error);
    ASSERT_NE(cross, nullptr);
    cross->resize(0, 0);
    cross->animate();  // width 0: empty strokes, nothing drawn
    ASSERT_EQ(cross->strokes().size(), 2);
    EXPECT_EQ(cross->strokes()[0].color, QColor(255, 59, 48));
    EXPECT_EQ(cross->strokes()[0].points, (QList<QPointF>{{0, 0}, {0, 0}}));
    delete error;
    QWidget* custom = createToastIconView(
        ToastIndicatorIconPreset::customImage(QImage(4, 4, QImage::Format_ARGB32)));
    // A picture view does not implement the animation interface, so the cast is how a caller
    // learns that there is nothing to animate.
    EXPECT_EQ(dynamic_cast<ToastIndicatorIconAnimatable*>(custom), nullptr);
    delete custom;
}

// Gives each test its own visible window and counts completions across all banners shown in it, so
// a test with two banners expects a total of 2.
class ToastIndicatorViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.resize(700, 500);
        window.show();
    }
    // A banner with quick slides, shown for the given seconds.
    ToastIndicatorView* present(Side side, double seconds, bool* completed) {
        // There is no matching delete: the banner removes itself after it has completed, so a test
        // that looks at it later needs a QPointer.
        auto* banner = new ToastIndicatorView("Saved to your videos", "result.mov",
                                              {ToastIndicatorIconPreset::done, {}}, &window);
        // The side and the slide time are set before present(), which puts the banner at its
        // side's hidden place.
        banner->presentSide = side;
        banner->presentAndDismissDuration = 0.03;
        banner->present(
            ToastIndicatorHaptic::success,
            [this, banner, completed] {
                *completed = true;
                // Noted inside the callback, because afterwards the order of leaving the window
                // and completing could no longer be told.
                leftWindowBeforeCompletion = banner->parentWidget() == nullptr;
                ++completions;
            },
            seconds);
        return banner;
    }
    // Presses at the banner's middle and moves by dy in four steps, for example -7, -15, -22 and
    // -30. With release false the button stays down, so the caller can look at the banner in
    // mid-drag and must send the release itself.
    void drag(ToastIndicatorView* banner, int dy, bool release = true) {
        const QPoint start = banner->geometry().center();
        QWindow* handle = window.windowHandle();
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(handle, start + QPoint(0, dy * step / 4));
        if (release) QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, dy));
    }

    QWidget window;
    bool leftWindowBeforeCompletion = false;
    int completions = 0;
};

TEST_F(ToastIndicatorViewTest, SlidesInStaysAndSlidesOut) {
    bool completed = false;
    QPointer<ToastIndicatorView> banner = present(Side::top, 0.1, &completed);
    EXPECT_EQ(banner->parentWidget(), &window);
    EXPECT_EQ(banner->height(), 50);
    EXPECT_EQ(QRectF(banner->geometry()).center().x(), 350);
    // The icon starts at the left margin of 15 and is centred in the height: (50 - 24) / 2 = 13.
    EXPECT_EQ(banner->iconView()->geometry(), QRect(15, 13, 24, 24));
    // Visible: 20 − 3 from the top.
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner->y() == 17; }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, 3000));
    EXPECT_TRUE(leftWindowBeforeCompletion);
    EXPECT_EQ(completions, 1);
    // The banner is still there when the callback runs and is deleted a little later, so this
    // needs a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner.isNull(); }, 1000));
}

TEST_F(ToastIndicatorViewTest, DragsFollowTheRulesOfTheSide) {
    bool completed = false;
    // Five seconds keep the timeout out of the way, so that only the drag can hide the banner.
    ToastIndicatorView* top = present(Side::top, 5, &completed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top->y() == 17; }, 2000));
    drag(top, 100, false);
    EXPECT_TRUE(top->gesterIsDragging());
    EXPECT_EQ(top->y(), 17 + 10);  // √100
    // The release goes to where the banner is now, 10 lower, and not to where the press began.
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, top->geometry().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return top->y() == 17; }, 2000));  // springs back
    EXPECT_FALSE(completed);
    drag(top, -30);  // more than 10 up: hides
    EXPECT_TRUE(QTest::qWaitFor([&] { return completed; }, 3000));
    EXPECT_EQ(completions, 1);

    completed = false;
    ToastIndicatorView* bottom = present(Side::bottom, 5, &completed);
    // The window's height less the edge distance, the further 3 and the banner's height gives 427.
    const int rest = 500 - 20 - 3 - 50;
    ASSERT_TRUE(QTest::qWaitFor([&] { return bottom->y() == rest; }, 2000));
    drag(bottom, 40, false);
    EXPECT_EQ(bottom->y(), rest + 40);
    // Let go 40 below its place, the bottom banner returns to it, unlike the top banner, which
    // hides after a drag of 30 towards its edge.
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, bottom->geometry().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottom->y() == rest; }, 2000));
    bottom->setDismissByDrag(false);
    drag(bottom, -40);
    QTest::qWait(80);
    EXPECT_EQ(bottom->y(), rest);
    EXPECT_FALSE(completed);
    bottom->dismiss();
    bottom->dismiss();
    EXPECT_TRUE(QTest::qWaitFor([&] { return completed; }, 3000));
    // One completion for each banner: the second dismiss() must not run the callback again.
    EXPECT_EQ(completions, 2);
}

TEST_F(ToastIndicatorViewTest, TimeRunningOutDuringADragHidesOnRelease) {
    bool completed = false;
    ToastIndicatorView* banner = present(Side::top, 0.3, &completed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner->y() == 17; }, 2000));
    // Moving 4 down shifts the banner by only 2, the root of 4, and the button stays down so that
    // the timeout comes during the drag.
    drag(banner, 4, false);
    // The time runs out under the finger.
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner->whenGesterEndShoudHide(); }, 2000));
    EXPECT_FALSE(completed);
    // With no distance left, the drag alone would not hide the banner, so the hiding that follows
    // comes from the flag.
    drag(banner, 0, false);  // back to its place
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, banner->geometry().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return completed; }, 3000));
    // Leaves time for a second completion to show up, from the timer and the release both asking
    // to hide.
    QTest::qWait(100);
    EXPECT_EQ(completions, 1);
}

TEST_F(ToastIndicatorViewTest, CentreBannerGrowsInAndFadesOut) {
    bool completed = false;
    ToastIndicatorView* banner = present(Side::center, 0.05, &completed);
    // Read before the event loop runs again, so these are the start values of the animation.
    EXPECT_EQ(banner->alpha(), 0);
    EXPECT_DOUBLE_EQ(banner->transform().scale, 0.9);
    // The place is already the final one, (500 - 50) / 2 = 225; only alpha and scale change.
    EXPECT_EQ(banner->y(), 225);
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner->alpha() == 1; }, 2000));
    EXPECT_DOUBLE_EQ(banner->transform().scale, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return completed; }, 3000));
}

TEST_F(ToastIndicatorViewTest, WithoutAWindowNothingIsShown) {
    ToastIndicator::setDefaultWindow(nullptr);
    auto* stray = new QWidget;  // no visible window at all
    delete stray;
    window.hide();
    bool completed = false;
    // With no default window and none visible, present() returns null and drops the callback, so a
    // caller must not count on the completion to go on.
    EXPECT_EQ(ToastIndicator::present("Hi", std::nullopt, ToastIndicatorHaptic::none, Side::top,
                                      [&] { completed = true; }),
              nullptr);
    // Gives a queued callback the chance to run before it is ruled out.
    QTest::qWait(20);
    EXPECT_FALSE(completed);
}

TEST_F(ToastIndicatorViewTest, TextsStandCentredOrAfterTheIcon) {
    // The banners here are locals with the fixture's window as parent. They are destroyed first
    // and leave the parent's child list, so the window does not delete them again.
    ToastIndicatorView fits("Done", QString("Saved"), {ToastIndicatorIconPreset::done, {}},
                            &window);
    fits.resize(fits.sizeHint());
    // The banner is never presented, so the test sizes it and runs the layout by hand before it
    // reads any frames.
    fits.layoutSubviews();
    EXPECT_EQ(fits.width(), 196);
    EXPECT_EQ(fits.titleLabel()->alignment, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(fits.titleLabel()->frame.center().x(), 98);
    EXPECT_EQ(fits.subtitleLabel()->frame.left(), fits.titleLabel()->frame.left());
    EXPECT_DOUBLE_EQ(fits.subtitleLabel()->frame.top(), fits.titleLabel()->frame.bottom() + 1);

    ToastIndicatorView wide("Your video was saved to the library", QString("result.mov"),
                            {ToastIndicatorIconPreset::done, {}}, &window);
    wide.resize(wide.sizeHint());
    wide.layoutSubviews();
    EXPECT_EQ(wide.width(), 260);
    EXPECT_EQ(wide.titleLabel()->alignment, Qt::AlignLeft);
    // Left margin 15, icon 24 and a gap of 16 put the title at 55.
    EXPECT_DOUBLE_EQ(wide.titleLabel()->frame.left(), 15 + 24 + 16);

    // A title too long for two lines keeps whole words and ends in an ellipsis.
    const QString longTitle =
        "Your video was saved to the library and can now be shared with everyone you know";
    ToastIndicatorView twoLines(longTitle, std::nullopt, {ToastIndicatorIconPreset::done, {}},
                                &window);
    twoLines.resize(twoLines.sizeHint());
    twoLines.layoutSubviews();
    ASSERT_EQ(twoLines.titleLabel()->lines, 2);
    const QStringList lines = twoLines.titleLabel()->shownLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(longTitle.startsWith(lines.first()));
    // The last word of the first line must be a whole word of the title, which fails if the line
    // is broken inside a word.
    EXPECT_TRUE(longTitle.split(' ').contains(lines.first().split(' ').last()));
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();

    ToastIndicatorView textOnly("Hi", std::nullopt, &window);
    textOnly.resize(textOnly.sizeHint());
    textOnly.layoutSubviews();
    EXPECT_EQ(textOnly.width(), 100);
    // Without an icon or subtitle the title is centred in the height of 50.
    EXPECT_DOUBLE_EQ(textOnly.titleLabel()->frame.center().y(), 25);
}

}  // namespace
}  // namespace lumvik
