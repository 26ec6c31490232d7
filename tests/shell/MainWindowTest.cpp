// The main window: its three tabs, the navigation stack the editor is pushed on, and closing,
// which the screen on top may refuse.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "ShellFixture.h"
#include "lumvik/shell/EditorPlaceholder.h"
#include "lumvik/shell/MainWindow.h"
#include "lumvik/shell/ProjectController.h"
#include "lumvik/shell/TemplateController.h"

namespace lumvik::testing {
namespace {

class GuardedScreen : public QWidget, public CloseGuard {
  public:
    bool requestClose(std::function<void(bool)> settledBy) override {
        ++asked;
        settled = std::move(settledBy);
        return allow;
    }
    void settle(bool mayClose) { settled(mayClose); }
    int asked = 0;
    bool allow = false;
    std::function<void(bool)> settled;
};

// As the editor offers it, by name.
class NamedGuardScreen : public QWidget {
    Q_OBJECT
  public:
    Q_INVOKABLE bool requestClose() {
        ++asked;
        return allow;
    }
    void settle(bool mayClose) { emit closeSettled(mayClose); }
    int asked = 0;
    bool allow = false;

  signals:
    void closeSettled(bool mayClose);
};

class MainWindowTest : public ShellFixture {};

TEST_F(MainWindowTest, ThreeTabsAndTheTutorialPageSaysItIsNotHereYet) {
    loadShared();
    MainWindow window(context());
    QTabWidget* tabs = window.tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->widget(0), window.templateController());
    EXPECT_EQ(tabs->widget(1), window.projectController());
    auto* tutorial = qobject_cast<QLabel*>(tabs->widget(2));
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(tutorial->text().contains("tutorial"));
    EXPECT_EQ(window.size(),
              MainWindow::defaultSize(DeviceIdiom::pad, window.screen()->availableGeometry()));
    EXPECT_EQ(MainWindow::defaultSize(DeviceIdiom::phone), QSize(390, 844));
}

TEST_F(MainWindowTest, PushedScreensPopThemselvesAndGuardTheClose) {
    loadShared();
    MainWindow window(context());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Navigator* navigator = window.navigator();
    EXPECT_EQ(navigator->top(), window.tabs());
    navigator->pop();  // the root stays
    EXPECT_EQ(navigator->depth(), 0);

    auto* guarded = new GuardedScreen;
    navigator->push(guarded);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(guarded->asked, 1);
    EXPECT_TRUE(window.isVisible());
    guarded->allow = true;

    // A placeholder editor over it leaves with its back button.
    auto* editor = new EditorPlaceholder(Project::init(), true, {});
    QSignalSpy finished(editor, &EditorPlaceholder::finished);
    navigator->push(editor);
    EXPECT_EQ(navigator->depth(), 2);
    EXPECT_TRUE(window.close());  // the top screen has no guard
    window.show();
    QTest::mouseClick(editor->backButton(), Qt::LeftButton);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(navigator->top(), guarded);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(guarded->asked, 2);
}

// A screen that asks or saves before the program may end: the window closes once the screen has
// settled that close with a yes; a no, or a settling that no close waits for (the screen left by
// its back button later), keeps it open.
template <typename Screen>
void closeOnceSettled(MainWindow& window) {
    auto* screen = new Screen;
    window.navigator()->push(screen);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(screen->asked, 1);
    screen->settle(false);
    QTest::qWait(20);
    EXPECT_TRUE(window.isVisible());
    screen->settle(true);
    QTest::qWait(20);
    EXPECT_TRUE(window.isVisible()) << "no close was waiting";

    EXPECT_FALSE(window.close());
    screen->allow = true;  // it has left
    screen->settle(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
    EXPECT_EQ(screen->asked, 3);
}

TEST_F(MainWindowTest, AScreenThatSettlesLaterClosesTheWindowOnlyOnYes) {
    loadShared();
    for (bool byName : {false, true}) {
        SCOPED_TRACE(byName ? "by name" : "CloseGuard");
        MainWindow window(context());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (byName)
            closeOnceSettled<NamedGuardScreen>(window);
        else
            closeOnceSettled<GuardedScreen>(window);
    }
}

TEST_F(MainWindowTest, ThePlaceholderPlaysATemplatesPreview) {
    loadShared();
    auto project = Project::initWithDictionary(templateForm("t", "tpl_w0.mp4"));
    EditorPlaceholder editor(project, true, [] { return std::make_unique<FakePreviewPlayer>(); });
    ASSERT_EQ(FakePreviewPlayer::live().size(), 1);
    FakePreviewPlayer* player = FakePreviewPlayer::live()[0];
    EXPECT_TRUE(player->source.endsWith("/tpl_w0.mp4"));
    EXPECT_TRUE(player->playing);
    player->emitFrame(Qt::blue);
    EXPECT_EQ(editor.frame().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(editor.project(), project);
    QSignalSpy finished(&editor, &EditorPlaceholder::finished);
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_EQ(finished.size(), 1);
}

}  // namespace
}  // namespace lumvik::testing

#include "MainWindowTest.moc"
