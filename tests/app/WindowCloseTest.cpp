// The main window over the real editor, as the program opens a template: closing the window with
// the unsaved copy open asks first; Escape keeps both open, Yes saves the copy and then the
// window closes, which ends the program.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "lumvik/editor/widgets/EditorFactory.h"
#include "lumvik/shell/MainWindow.h"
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

}  // namespace
}  // namespace lumvik
