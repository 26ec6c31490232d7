/*
 * Builds the surroundings of a shell test from files on disk. Set-up writes the template
 * catalogue; a test then calls loadShared, which reads it together with the saved projects, and
 * after that showStack or context, which hand the loaded manager to the screens. That order
 * matters, because a context copies the raw pointer held in shared at that moment and stays null
 * if nothing is loaded.
 */
#include "ShellFixture.h"

#include "lumvik/storedform/StoredFile.h"

namespace lumvik::testing {

QList<FakePreviewPlayer*>& FakePreviewPlayer::live() {
    static QList<FakePreviewPlayer*> players;
    return players;
}

void ShellFixture::SetUp() {
    ModelFixture::SetUp();
    writeCatalogue();
}

// Goes from user to used: the navigator was given the stack's pointer, and screens on the stack
// may hold a context pointing into shared.
void ShellFixture::TearDown() {
    navigator.reset();
    stack.reset();
    shared.reset();
    ModelFixture::TearDown();
}

Dictionary ShellFixture::templateForm(const QString& name, const QString& movie) {
    ProjectPtr project = Project::init();
    project->createTime = name;
    project->thumbVideo = movie;
    project->ratioIndex = 1;
    project->appendBackground(ContentType::photo, QStringLiteral("bg.png"));
    return project->toDictionary();
}

void ShellFixture::writeCatalogue() {
    QVariantList wide, tall;
    for (int i = 0; i < 3; ++i) {
        const QString movie = QStringLiteral("tpl_w%1.mp4").arg(i);
        writeFile(resource(movie));
        wide.append(templateForm(QStringLiteral("w%1").arg(i), movie));
    }
    for (int i = 0; i < 9; ++i) {
        const QString movie = QStringLiteral("tpl_t%1.mp4").arg(i);
        if (i < 8) writeFile(resource(movie));
        tall.append(templateForm(QStringLiteral("t%1").arg(i), movie));
    }
    const QVariantList categories = {
        Dictionary{
            {"category", "Wide"}, {"color", "#3dbcb7"}, {"symbol", "W"}, {"templates", wide}},
        Dictionary{
            {"category", "Tall"}, {"color", "#8040ca"}, {"symbol", "T"}, {"templates", tall}},
    };
    QString error;
    ASSERT_TRUE(
        writeStoredList(resource("AppData.plist"), Dictionary{{"templates", categories}}, &error))
        << error.toStdString();
}

// With no forms nothing is written, so a projects file the test put there beforehand, even a
// damaged one, is what gets read.
void ShellFixture::loadShared(const QVariantList& savedForms) {
    if (!savedForms.isEmpty()) {
        QString error;
        ASSERT_TRUE(writeStoredList(document("projects"), savedForms, &error));
    }
    shared = std::make_unique<SharedManager>();
}

ShellContext ShellFixture::context(DeviceIdiom idiom) {
    ShellContext context;
    context.shared = shared.get();
    context.idiom = idiom;
    // Calls are only recorded with their delay, never run here, so a test can check them without
    // waiting.
    context.schedule = [this](int ms, std::function<void()> call) {
        scheduled.append({ms, std::move(call)});
    };
    context.previewPlayers = [] { return std::make_unique<FakePreviewPlayer>(); };
    context.editorFactory = [this](std::shared_ptr<Project> project, bool isTemplate) {
        auto* editor = new FakeEditor(std::move(project), isTemplate);
        opened.append(editor);
        return editor;
    };
    return context;
}

}  // namespace lumvik::testing

namespace lumvik::testing {

QWidget* ShellFixture::showStack(DeviceIdiom idiom, int width, int height) {
    stack = std::make_unique<QStackedWidget>();
    auto* root = new QWidget;
    stack->addWidget(root);
    navigator = std::make_unique<Navigator>(stack.get());
    // Rebuilt on each call, so a test's own changes to screenContext must come after showStack and
    // before the screen is made.
    screenContext = context(idiom);
    screenContext.navigator = navigator.get();
    stack->resize(width, height);
    stack->show();
    return root;
}

}  // namespace lumvik::testing
