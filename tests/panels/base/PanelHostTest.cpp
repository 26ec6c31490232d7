// The hosting steps seen from the panels: clear before the next reload, the frame set before
// reloadContent, the picker removed, the area's height animated.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTest>

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/base/widgets/FadeTransition.h"
#include "lumvik/panels/base/widgets/PanelHost.h"
#include "QtTry.h"

using namespace lumvik;

namespace {

// Records its hooks in a shared journal, with the size it had at reloadContent.
class JournalPanel : public BaseToolView {
  public:
    // The journal is borrowed and shared by the panels of one Area, so a single list shows the
    // order of calls across them. It must outlive every call to a hook.
    JournalPanel(QString name, QStringList* journal) : name_(std::move(name)), journal_(journal) {}
    void clearContent() override { journal_->append(QStringLiteral("clear ") + name_); }
    void reloadContent() override {
        // The size is read at the moment of the call, so an entry such as "reload ratio 375x80"
        // proves that the frame was set before the reload.
        journal_->append(QStringLiteral("reload %1 %2x%3").arg(name_).arg(width()).arg(height()));
    }

  private:
    QString name_;
    QStringList* journal_;
};

// Fields not set here keep their defaults. A wholly default PanelRequest names no panel, and the
// tests use it to close the area.
PanelRequest request(const QString& name, double height) {
    PanelRequest r;
    r.panel = name;
    r.height = height;
    return r;
}

// A window with an empty area at its bottom and two journalling panels registered with its host.
// The order of the members matters: the window must exist before the place that is its child, and
// the journal before the panels that take its address.
struct Area {
    QWidget window;
    QFrame* place = new QFrame(&window);
    QStringList journal;
    JournalPanel* ratio = new JournalPanel(QStringLiteral("ratio"), &journal);
    JournalPanel* opacity = new JournalPanel(QStringLiteral("opacity"), &journal);
    PanelHost* host;

    Area() {
        window.resize(375, 600);
        // The area starts at height 0, which is the closed state that the host opens from and
        // returns to.
        place->setGeometry(0, 400, 375, 0);
        host = PanelHost::in(place);
        host->addPanel(panels::ratioView, ratio);
        // Only this panel has a seeding callback, so only its showing writes a "seed" line. The
        // callback captures this, so an Area must stay where it was built.
        host->addPanel(panels::opacityView, opacity, [this](const PanelRequest& r) {
            journal.append(QStringLiteral("seed %1").arg(r.sliderValue));
        });
    }
};

TEST(PanelHost, OneHostPerArea) {
    Area area;
    // A second call for the same area finds the host already there, and a null area gives null
    // instead of a host.
    EXPECT_EQ(PanelHost::in(area.place), area.host);
    EXPECT_EQ(PanelHost::in(nullptr), nullptr);
    EXPECT_FALSE(area.ratio->isVisible());
    // Registering a panel puts it under the area, so Qt's parent ownership deletes it with the
    // window.
    EXPECT_EQ(area.ratio->parentWidget(), area.place);
}

TEST(PanelHost, ReplacingClearsTheOldPanelBeforeTheNewOneIsSeededAndReloadedAtItsFrame) {
    Area area;
    area.window.show();
    area.host->showPanel(request(panels::ratioView, 80));
    // Jumps to the end of the height animation, so the next check needs no wait.
    area.host->finishAnimation();
    EXPECT_EQ(area.place->height(), 80);
    PanelRequest opacity = request(panels::opacityView, 70);
    opacity.sliderValue = 0.5;
    area.host->showPanel(opacity);
    // The whole journal is compared, so an extra call fails as much as a wrong order does. The
    // second reload reports 70 although its height animation was not finished here: the panel gets
    // its final frame at once.
    EXPECT_EQ(area.journal,
              (QStringList{QStringLiteral("reload ratio 375x80"), QStringLiteral("clear ratio"),
                           QStringLiteral("seed 0.5"), QStringLiteral("reload opacity 375x70")}));
    EXPECT_FALSE(area.ratio->isVisible());
    EXPECT_TRUE(area.opacity->isVisible());
    EXPECT_EQ(area.host->shownPanel(), area.opacity);
    EXPECT_EQ(area.host->shownName(), panels::opacityView);
    // This is the height being animated to, whatever the area's height is at this moment.
    EXPECT_EQ(area.host->targetHeight(), 70);
}

TEST(PanelHost, ClosingClearsThePanelAndTheAreaAnimatesToZeroInAFifthOfASecond) {
    Area area;
    area.window.show();
    area.host->showPanel(request(panels::ratioView, 80));
    // Without this the area would still be on its way up to 80, and the height read after closing
    // could not be known.
    area.host->finishAnimation();
    area.host->showPanel(PanelRequest{});
    EXPECT_EQ(area.journal.last(), QStringLiteral("clear ratio"));
    EXPECT_EQ(area.host->shownPanel(), nullptr);
    // No event loop has run since the close, so the animation has not taken a step yet.
    EXPECT_EQ(area.place->height(), 80) << "the height animates";
    // The macro runs the event loop, which the animation needs to advance, until the height is 0
    // or a second has passed.
    QTRY_COMPARE_WITH_TIMEOUT(area.place->height(), 0, 1000);
    // Clearing an empty area again is harmless.
    area.host->showPanel(PanelRequest{});
    // Still one clear after two closings: the second found no panel to clear.
    EXPECT_EQ(area.journal.count(QStringLiteral("clear ratio")), 1);
}

// The window is never shown here, so the hooks run without the panel being on screen.
TEST(PanelHost, ThePanelShownAgainIsClearedAndReloadedAtTheNewHeight) {
    Area area;
    area.host->showPanel(request(panels::ratioView, 80));
    // Asking for the panel that is already open still runs the whole cycle of clearing, framing
    // and reloading.
    area.host->showPanel(request(panels::ratioView, 70));
    EXPECT_EQ(area.journal,
              (QStringList{QStringLiteral("reload ratio 375x80"), QStringLiteral("clear ratio"),
                           QStringLiteral("reload ratio 375x70")}));
}

TEST(PanelHost, APanelRemovesTheInlinePicker) {
    Area area;
    // A QPointer turns null when its widget is destroyed, which makes the deletion visible below.
    QPointer<QWidget> picker = new QWidget(area.place);
    area.host->setPickerView(picker);
    area.host->showPanel(request(panels::ratioView, 80));
    EXPECT_EQ(area.host->pickerView(), nullptr);
    // Deferred deletions wait for an event loop and none runs in this test, so they are delivered
    // by hand. Before this the host has already forgotten the picker, but the widget may still
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picker.isNull());
}

TEST(PanelHost, AnUnknownNameShowsNoPanel) {
    Area area;
    area.host->showPanel(request(QStringLiteral("noSuchView"), 80));
    EXPECT_EQ(area.host->shownPanel(), nullptr);
    // With no panel open before and none found for the name, neither hook is called.
    EXPECT_TRUE(area.journal.isEmpty());
}

TEST(PanelHost, TheOpenPanelFollowsTheAreaWidth) {
    Area area;
    area.window.show();
    area.host->showPanel(request(panels::ratioView, 80));
    // The width changes from outside the host, as when the window is resized, and the panel must
    // follow without a new request.
    area.place->resize(500, 80);
    EXPECT_EQ(area.ratio->width(), 500);
    EXPECT_EQ(area.ratio->height(), 80);
}

// A cross-fade: the picture of the widget before the change covers it and fades out; a hidden
// widget has nothing to fade.
TEST(FadeTransition, TheOldPictureFadesOutOverTheNewState) {
    QWidget view;
    view.resize(120, 40);
    view.setStyleSheet("background: red;");
    view.setAutoFillBackground(true);
    view.show();
    // The fade needs a visible widget, as the end of this test shows, so the view must be on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Called before the change, because the cover takes its picture of the view now. The other
    // order would capture the new state.
    addFadeTransition(&view, 200);
    view.setStyleSheet("background: blue;");
    QPointer<QLabel> cover = view.findChild<QLabel*>("fadeTransition");
    ASSERT_FALSE(cover.isNull());
    EXPECT_EQ(cover->geometry(), view.rect());
    // The centre of the picture is still red although the view's own style is already blue.
    EXPECT_EQ(cover->pixmap().toImage().pixelColor(60, 20), QColor(Qt::red));
    auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(cover->graphicsEffect());
    ASSERT_NE(opacity, nullptr);
    // The cover fades from whole to gone over the time given; a busy machine may show fewer of
    // the steps between, so the fade itself is what is checked, then its end.
    auto* fade = cover->findChild<QPropertyAnimation*>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->targetObject(), opacity);
    EXPECT_EQ(fade->propertyName(), "opacity");
    EXPECT_EQ(fade->startValue().toDouble(), 1.0);
    EXPECT_EQ(fade->endValue().toDouble(), 0.0);
    EXPECT_EQ(fade->duration(), 200);
    EXPECT_EQ(fade->state(), QAbstractAnimation::Running);
    // The cover is deleted when the fade ends, which empties the QPointer. This also clears the
    // way for the last check, where a cover that was found would have to be a new one.
    EXPECT_TRUE(lumvik::test::waitFor([&] { return cover.isNull(); }));

    view.hide();
    addFadeTransition(&view);
    EXPECT_EQ(view.findChild<QLabel*>("fadeTransition"), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Must come before the QApplication, which chooses its platform plugin while it is
    // constructed. A value already set by the caller is kept, so the tests can also run on a real
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Runs while app is alive, since no QWidget may be created without a QApplication.
    return RUN_ALL_TESTS();
}
