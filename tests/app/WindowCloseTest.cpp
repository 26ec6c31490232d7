// The main window over the real editor, as the program opens a template: closing the window with
// the unsaved copy open asks first; Escape keeps both open, Yes saves the copy and then the
// window closes, which ends the program. A close asked for while the question blocks the window
// acts once it is answered.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include "lumvik/editor/widgets/EditorFactory.h"
#include "lumvik/shell/MainWindow.h"
#include "lumvik/shell/ModalCloseRelay.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {
namespace {

TEST(WindowClose, EscapeKeepsTheEditorOpenAndYesSavesThenClosesTheWindow) {
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
    SharedManager& shared = SharedManager::shared();
    ASSERT_FALSE(shared.templates.categories.isEmpty());
    ProjectPtr project = shared.templates.categories.first().makeProjects().first();
    for (const MediaInfoPtr& background : project->bgArray) background->duration = 0.4;
    project->resetHistory();

    ShellContext context;
    context.shared = &shared;
    context.editorFactory = [](std::shared_ptr<Project> opened, bool isTemplate) {
        return makeEditor(std::move(opened), isTemplate);
    };
    MainWindow window(context);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* editor = context.editorFactory(project, true);
    window.navigator()->push(editor);
    auto saveQuestion = [editor] {
        QPointer<QMessageBox> box;
        QTest::qWaitFor([&] { return (box = editor->findChild<QMessageBox*>("saveQuestion")); });
        return box;
    };

    EXPECT_FALSE(window.close());
    QPointer<QMessageBox> question = saveQuestion();
    ASSERT_TRUE(question);
    QTest::keyClick(question, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return question.isNull(); }));
    QTest::qWait(50);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.navigator()->top(), editor);

    EXPECT_FALSE(window.close());
    question = saveQuestion();
    ASSERT_TRUE(question);
    QTest::mouseClick(question->findChild<QPushButton*>("yes"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 30000));
    EXPECT_TRUE(shared.project.projects.contains(project));
    qunsetenv("LUMVIK_DOCUMENTS");
}

TEST(WindowClose, TheWindowSystemsCloseUnderTheSaveQuestionActsOnceItIsAnswered) {
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
    SharedManager& shared = SharedManager::shared();
    ProjectPtr project = shared.templates.categories.first().makeProjects().first();
    for (const MediaInfoPtr& background : project->bgArray) background->duration = 0.4;
    project->resetHistory();
    ShellContext context;
    context.shared = &shared;
    context.editorFactory = [](std::shared_ptr<Project> opened, bool isTemplate) {
        return makeEditor(std::move(opened), isTemplate);
    };
    MainWindow window(context);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* editor = context.editorFactory(project, true);
    window.navigator()->push(editor);

    // What the window manager sends for the window's close button, with made-up atoms.
    constexpr uint32_t protocols = 301, deleteWindow = 302;
    ModalCloseRelay relay(&window, protocols, deleteWindow);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = uint32_t(window.winId());
    request.type = protocols;
    request.data.data32[0] = deleteWindow;

    // Back asks; the window's close comes while the question blocks the window.
    QTest::mouseClick(editor->findChild<QPushButton*>("btnBack"), Qt::LeftButton);
    QPointer<QMessageBox> question;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (question = editor->findChild<QMessageBox*>("saveQuestion")); }));
    ASSERT_TRUE(QApplication::activeModalWidget());
    EXPECT_FALSE(relay.nativeEventFilter("xcb_generic_event_t", &request, nullptr));
    QTest::qWait(100);
    EXPECT_TRUE(window.isVisible()) << "the question is not taken away";
    EXPECT_TRUE(question);

    // "No" leaves the editor, and the close goes on.
    QTest::mouseClick(question->findChild<QPushButton*>("no"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 30000));
    qunsetenv("LUMVIK_DOCUMENTS");
}

}  // namespace
}  // namespace lumvik
