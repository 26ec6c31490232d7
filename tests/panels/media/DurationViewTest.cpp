// The layer duration panel and the pin fan-out offscreen with real clicks and drags. Nothing in
// the editor opens them, so the test gives them their project and delegate. With LUMVIK_SHOTS
// set, the drawn panels are saved there as PNG files.

#include <gtest/gtest.h>

#include <QPointer>

#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QTemporaryDir>

#include "PanelTestSupport.h"
#include "lumvik/panels/media/widgets/DurationParts.h"
#include "lumvik/panels/media/widgets/DurationView.h"
#include "lumvik/panels/media/widgets/PinRootView.h"
#include "QtTry.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Checks that DurationView and PinRootView turn clicks and drags on pins and handles into layer
// times and delegate calls. One recorder implements both delegate interfaces and keeps what each
// reported. The DurationPanel fixture builds a project of 30 s with a sticker and a text, hands it
// to the view and reloads once the view is on screen. The tests then work back from pixels to
// seconds along the base line, which for a view 600 wide runs from x 60 to 540. PinRootView is
// tested alone, with pins placed by hand.
struct RecordingDurationDelegate : DurationViewDelegate, PinRootViewDelegate {
    void layerTimingChanged() override { ++timings; }
    void layerPinSelected(const BaseInfoPtr& layer) override { selected.append(layer); }
    void pinRootSelected(const BaseInfoPtr& layer) override { rootSelected.append(layer); }
    int timings = 0;
    QList<BaseInfoPtr> selected, rootSelected;
};

// Does nothing unless LUMVIK_SHOTS names a folder, so normal runs write no files.
void saveShot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("LUMVIK_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    widget.grab().save(folder + "/" + name);
}

class DurationPanel : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(documents.isValid());
        // Set before the project and its layers are made, so that they start with this test's
        // temporary folder in force. TearDown removes it again to keep it from later tests.
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        project = Project::init();
        // 10 s and 20 s together give the 30 s used in the sums below.
        for (double length : {10.0, 20.0}) {
            auto background = MediaInfo::initWithDictionary({});
            background->mediaType = MediaType::bg;
            background->duration = length;
            project->bgArray.append(background);
        }
        sticker = MediaInfo::initWithDictionary({});
        sticker->mediaType = MediaType::sticker;
        sticker->setContent(ContentType::video, "st_misc_star.mp4");
        sticker->atTime = 3;
        sticker->duration = 6;
        project->overlayArray = {sticker};
        text = TextInfo::initWithDictionary({});
        text->text = QStringLiteral("Hello");
        text->atTime = 15;
        text->duration = 10;
        // The pins follow the layers: the sticker in overlayArray becomes pin 0 and this text pin
        // 1.
        project->textArray = {text};

        view.setStyleSheet(QStringLiteral("#DurationView { background: #1c1c24; }"));
        // A subclass of QWidget does not paint a style sheet's background without this attribute,
        // and the saved pictures would lack it.
        view.setAttribute(Qt::WA_StyledBackground);
        view.setProject(project);
        view.setDelegate(&delegate);
        view.resize(600, 140);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // Comes last, when the project, the delegate and the size are in place for the pins and
        // the line to be built from.
        view.reloadContent();
    }
    void TearDown() override { qunsetenv("LUMVIK_DOCUMENTS"); }

    QTemporaryDir documents;
    ProjectPtr project;
    MediaInfoPtr sticker;
    TextInfoPtr text;
    RecordingDurationDelegate delegate;
    // Declared last and so destroyed first, while the delegate it points to still exists.
    DurationView view;
};

TEST_F(DurationPanel, ShowsTheLineAndThePinsWithNoneSelected) {
    ASSERT_EQ(view.pinArray().size(), 2);
    EXPECT_EQ(view.pinArray().at(1)->labelView()->text(), QStringLiteral("T"));
    EXPECT_TRUE(view.pinArray().at(0)->labelView()->text().isEmpty());
    // A margin of 60 at each side of the 600 leaves a line of 480.
    EXPECT_EQ(view.baseLineView()->geometry(), QRect(60, 74, 480, 20));
    EXPECT_FALSE(view.left()->isVisible());
    EXPECT_EQ(view.bar()->text(), QStringLiteral("مدة الفيديو"));
    EXPECT_EQ(view.right()->timeLabel()->text(), QStringLiteral("00:30"));
    // With nothing selected, the end of the video sits in the middle: 60 + 480 * 30 / 60 = 300.
    // The y is the line's middle, 74 + 10.
    EXPECT_EQ(view.right()->center(), QPointF(300, 84)) << "30 s of a 60 s line";
    saveShot(view, "duration_none.png");
}

TEST_F(DurationPanel, APinTapSelectsItsLayerAndADragWritesTheTimes) {
    PinView* pin = view.pinArray().at(0);
    QTest::mouseClick(pin, Qt::LeftButton, {}, QPoint(15, 10));
    ASSERT_EQ(delegate.selected, (QList<BaseInfoPtr>{sticker}));
    EXPECT_EQ(view.selectedPinView(), pin);
    // The new selection cross-fades in over 0.3 s.
    QPointer<QWidget> cover = view.findChild<QWidget*>("fadeTransition");
    ASSERT_FALSE(cover.isNull());
    // Waits until the cover is gone, so that it is neither in the saved picture nor over the
    // handles while they are dragged.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cover.isNull(); }, 1000));
    EXPECT_TRUE(view.left()->isVisible());
    EXPECT_EQ(view.bar()->text(), QStringLiteral("ملصق"));
    // With a layer selected, the line spans the project's 30 s instead of 60, so the start at 3 s
    // is at 60 + 48 = 108.
    EXPECT_EQ(view.left()->center().x(), 60 + 480 * 3 / 30.0);
    saveShot(view, "duration_sticker.png");

    // The right handle 48 points (3 s) to the right, with the mouse.
    RangeThumb* right = view.right();
    const QPointF grip(right->width() / 2.0, 15);
    drag(right, grip, grip + QPointF(48, 0));
    // 48 points of the 480 are a tenth of 30 s, so the duration goes from 6 to 9. The tolerance
    // allows for rounding between pixels and seconds.
    EXPECT_NEAR(sticker->duration, 9, 1e-9);
    EXPECT_NEAR(sticker->atTime, 3, 1e-9);
    // The times are written by the drag itself, but the report is polled for, as it may arrive
    // after the release. There is one for the whole drag.
    QTRY_COMPARE(delegate.timings, 1);

    // The left handle cannot pass the right one: the refused steps are lost.
    drag(view.left(), grip, grip + QPointF(400, 0), 1);
    EXPECT_NEAR(sticker->atTime, 3, 1e-9);
    QTRY_COMPARE(delegate.timings, 2);

    // A tap on the line selects none; the text's pin shows its words.
    QTest::mouseClick(view.baseLineView(), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(view.selectedPinView(), nullptr);
    EXPECT_FALSE(view.left()->isVisible());
    QTest::mouseClick(view.pinArray().at(1), Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_EQ(view.bar()->text(), QStringLiteral("Hello"));
    saveShot(view, "duration_text.png");
}

TEST_F(DurationPanel, NoBackgroundsGiveALineOfSixtySeconds) {
    project->bgArray.clear();
    // The layer is given before the reload, and the reload then comes up with its pin selected,
    // without a click.
    view.setBaseInfo(sticker);
    view.reloadContent();
    EXPECT_EQ(view.selectedPinView(), view.pinArray().at(0));
    EXPECT_DOUBLE_EQ(view.layout().maxTime, 60);
    // Without backgrounds there is no project length to scale by, so 60 s is used and 3 s falls at
    // 60 + 24 = 84.
    EXPECT_EQ(view.left()->center().x(), 60 + 480 * 3 / 60.0);
}

TEST(PinRoot, AClusterFansOutAndALonePinSelects) {
    RecordingDurationDelegate delegate;
    PinRootView root;
    root.resize(400, 100);
    // With no animation time the pins should reach their places almost at once. The checks still
    // poll for the first of them.
    root.animationMs = 0;
    root.setDelegate(&delegate);
    QList<BaseInfoPtr> layers;
    // The first three centres lie within 21 points and form the cluster, while 300 stands alone.
    // They are added out of order to show that the fan sorts by position.
    for (double centerX : {110.0, 100.0, 121.0, 300.0}) {
        auto layer = MediaInfo::initWithDictionary({});
        layer->mediaType = MediaType::overlay;
        layers.append(layer);
        auto* pin = new PinView;
        pin->setBaseInfo(layer);
        // move() sets the left edge, so half a pin's width, 15, is taken off the wanted centre.
        pin->move(int(centerX - 15), 20);
        root.addPin(pin);
    }
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));

    // The pin with no neighbour is tapped first: it selects its layer directly and nothing fans
    // out.
    QTest::mouseClick(root.pinArray().at(3), Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_EQ(delegate.rootSelected, (QList<BaseInfoPtr>{layers.at(3)}));

    QTest::mouseClick(root.pinArray().at(0), Qt::LeftButton, {}, QPoint(15, 10));
    auto center = [&](int i) { return QRectF(root.pinArray().at(i)->geometry()).center(); };
    // The leftmost pin, number 1, keeps its place at 100 and the others follow at steps of 25:
    // number 0 at 125 and number 2 at 150.
    QTRY_COMPARE(center(1).x(), 100.0);
    EXPECT_EQ(center(0), QPointF(125, 50));
    EXPECT_EQ(center(2), QPointF(150, 50));
    auto* faded = qobject_cast<QGraphicsOpacityEffect*>(root.pinArray().at(3)->graphicsEffect());
    ASSERT_TRUE(faded);
    // The pin outside the cluster is faded out while the fan is open.
    QTRY_COMPARE(faded->opacity(), 0.0);
    // Still only the tap on the lone pin: opening a cluster selects nothing.
    EXPECT_EQ(delegate.rootSelected.size(), 1);
    saveShot(root, "pin_fan_out.png");
}

}  // namespace
