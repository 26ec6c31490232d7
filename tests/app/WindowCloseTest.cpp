// The main window over the real editor, as the program opens a template: closing the window with
// the unsaved copy open asks first; Escape keeps both open, Yes saves the copy and then the
// window closes, which ends the program. A close asked for while the question blocks the window
// acts once it is answered.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <xcb/xcb.h>

#include "EditorSteps.h"
#include "lumvik/editor/widgets/EditorFactory.h"
#include "lumvik/editor/widgets/QualityController.h"
#include "lumvik/share/widgets/ShareScreen.h"
#include "lumvik/shell/MainWindow.h"
#include "lumvik/shell/ModalCloseRelay.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {
namespace {

using namespace lumvik::testing;

// A template copy open in the editor over the main window.
class WindowClose : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(documents.isValid());
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        ASSERT_FALSE(shared.templates.categories.isEmpty());
        project = shared.templates.categories.first().makeProjects().first();
        for (const MediaInfoPtr& background : project->bgArray) background->duration = 0.4;
        project->resetHistory();
        context.shared = &shared;
        context.editorFactory = [](std::shared_ptr<Project> opened, bool isTemplate) {
            return makeEditor(std::move(opened), isTemplate);
        };
        window = std::make_unique<MainWindow>(context);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        editor = context.editorFactory(project, true);
        window->navigator()->push(editor);
    }
    void TearDown() override {
        window.reset();
        qunsetenv("LUMVIK_DOCUMENTS");
    }
    QPointer<QMessageBox> saveQuestion() const {
        QPointer<QMessageBox> box;
        QTest::qWaitFor([&] { return (box = editor->findChild<QMessageBox*>("saveQuestion")); });
        return box;
    }

    QTemporaryDir documents;
    SharedManager& shared = SharedManager::shared();
    ProjectPtr project;
    ShellContext context;
    std::unique_ptr<MainWindow> window;
    QWidget* editor = nullptr;
};

TEST_F(WindowClose, EscapeKeepsTheEditorOpenAndYesSavesThenClosesTheWindow) {
    EXPECT_FALSE(window->close());
    QPointer<QMessageBox> question = saveQuestion();
    ASSERT_TRUE(question);
    QTest::keyClick(question, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return question.isNull(); }));
    QTest::qWait(50);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->navigator()->top(), editor);

    EXPECT_FALSE(window->close());
    question = saveQuestion();
    ASSERT_TRUE(question);
    QTest::mouseClick(question->findChild<QPushButton*>("yes"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 30000));
    EXPECT_TRUE(shared.project.projects.contains(project));
}

TEST_F(WindowClose, TheWindowSystemsCloseUnderTheSaveQuestionActsOnceItIsAnswered) {
    // What the window manager sends for the window's close button, with made-up atoms.
    constexpr uint32_t protocols = 301, deleteWindow = 302;
    int requested = 0;
    ModalCloseRelay relay(window.get(), [&] { ++requested; }, protocols, deleteWindow);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = uint32_t(window->winId());
    request.type = protocols;
    request.data.data32[0] = deleteWindow;

    // Back asks; the window's close comes while the question blocks the window.
    QTest::mouseClick(editor->findChild<QPushButton*>("btnBack"), Qt::LeftButton);
    QPointer<QMessageBox> question = saveQuestion();
    ASSERT_TRUE(question);
    ASSERT_TRUE(QApplication::activeModalWidget());
    EXPECT_FALSE(relay.nativeEventFilter("xcb_generic_event_t", &request, nullptr));
    EXPECT_TRUE(QTest::qWaitFor([&] { return requested == 1; }));
    // The program's own relay, as the window has it, with the display's atoms: offscreen there
    // are none, so the request is handed to the window's handler here.
    window->closeWhileBlocked();
    QTest::qWait(100);
    EXPECT_TRUE(window->isVisible()) << "the question is not taken away";
    EXPECT_TRUE(question);

    // "No" leaves the editor, and the close goes on.
    QTest::mouseClick(question->findChild<QPushButton*>("no"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 30000));
}

// The window's close with the share screen open, right after an export, asks as it does in the
// editor.
TEST_F(WindowClose, TheCloseWithTheShareScreenOpenAsks) {
    QTest::mouseClick(editor->findChild<QPushButton*>("btnSave"), Qt::LeftButton);
    QualityController* sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = window->findChild<QualityController*>()); }));
    ASSERT_TRUE(sheet->button("720"));
    QTest::mouseClick(sheet->button("720"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<ShareScreen*>(); }, 180000));
    EXPECT_FALSE(window->close());
    QPointer<QMessageBox> question = saveQuestion();
    ASSERT_TRUE(question);
    QTest::mouseClick(question->findChild<QPushButton*>("no"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 30000));
}

// The window's close while a slider of the text panel is held in a drag asks all the same.
TEST_F(WindowClose, TheCloseDuringASliderDragAsks) {
    ASSERT_FALSE(project->textArray.isEmpty());
    pauseEditor(editor);
    selectLayer(editor, project->textArray.first());
    finishPanelAnimation(editor);
    QSlider* slider = nullptr;
    for (QAbstractButton* cell : toolCells(editor)) {
        QTest::mouseClick(cell, Qt::LeftButton);
        finishPanelAnimation(editor);
        slider = editor->findChild<QSlider*>("sliderTextSize");
        if (slider && slider->isVisible()) break;
    }
    ASSERT_TRUE(slider && slider->isVisible());
    const QPoint from = slider->rect().center();
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 5; ++step) QTest::mouseMove(slider, from + QPoint(4 * step, 0), 30);
    EXPECT_FALSE(window->close());
    QPointer<QMessageBox> question = saveQuestion();
    ASSERT_TRUE(question);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, from + QPoint(20, 0));
    QTest::qWait(200);
    ASSERT_TRUE(question) << "the drag's end took the question away";
    QTest::mouseClick(question->findChild<QPushButton*>("no"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 30000));
}

}  // namespace
}  // namespace lumvik
