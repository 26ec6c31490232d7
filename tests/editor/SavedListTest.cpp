// The editor over the real saved-project list: what the file holds once the user has left is what
// the user kept, whatever the edits that save at once wrote on the way.

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <chrono>
#include <functional>

#include "EditorFakes.h"
#include "EditorTestSupport.h"
#include "lumvik/editor/ProjectListStore.h"
#include "lumvik/global/Global.h"
#include "lumvik/store/ProjectManager.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

using std::chrono::milliseconds;

class SavedList : public ModelFixture {
  protected:
    static QByteArray storedBytes() {
        QFile file(ProjectManager::storePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    static QList<ProjectPtr> reread() {
        ProjectManager manager;
        manager.load();
        return manager.projects;
    }
    // A sticker drawn on black, which takes the sticker animations, named by a documents file.
    MediaInfoPtr sticker(const QString& file) const {
        writeFile(document(file));
        auto layer = MediaInfo::initWithDictionary({});
        layer->mediaType = MediaType::sticker;
        layer->atTime = 0;
        layer->duration = 2;
        layer->selContentInfo = layer->setContent(ContentType::photo, file);
        layer->filterGroup.baseArray = {FilterInfo::initWithName("StickerBlackFilter")};
        return layer;
    }
    // A background and a sticker, each a documents file of its own.
    ProjectPtr projectWithSticker(const QString& prefix) const {
        writeFile(document(prefix + "-bg.png"));
        ProjectPtr project = projectWithBackgrounds({5}, {prefix + "-bg.png"});
        project->overlayArray.append(sticker(prefix + "-sticker.png"));
        project->rebuildLayerList();
        project->resetHistory();
        return project;
    }
    static void expectNamedFilesExist(const QList<ProjectPtr>& projects) {
        for (const ProjectPtr& project : projects)
            for (const QString& name : project->namedFiles())
                EXPECT_TRUE(QFile::exists(Global::documentsPath(name)))
                    << "the list names " << name.toStdString() << ", which is gone";
    }
    // An edit that saves at once, made in the editor of project.
    struct Edit {
        const char* name;
        std::function<void(EditController&, Project&)> make;
    };
    static Edit deleteSticker() {
        return {"a layer deleted",
                [](EditController& c, Project& p) { c.deleteLayer(p.overlayArray.first()); }};
    }
    Edit addBackground() const {
        return {"a background added", [this](EditController& c, Project&) {
                    writeFile(document("added-bg.png"));
                    c.backgroundChosen(ContentType::photo, "added-bg.png", true);
                }};
    }
    // Back on a saved project, the thumbnail made and the list written.
    static void leaveSaved(FakeEditor& editor, ProjectManager& manager) {
        bool finished = false;
        QObject::connect(editor.controller.get(), &EditController::finished,
                         [&finished] { finished = true; });
        editor.controller->backAction();
        if (!editor.exporter->started.empty() && !editor.exporter->started.back().ended)
            editor.exporter->finish(true);
        editor.scheduler->runPosted();
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 60000));
        EXPECT_TRUE(manager.finishSaving(milliseconds::max()));
    }
};

// Undone edits that had saved at once are saved again as undone when the user leaves.
TEST_F(SavedList, LeavingWritesTheUndoneStateOfAnEditThatSavedAtOnce) {
    for (const Edit& c : {deleteSticker(), addBackground()}) {
        SCOPED_TRACE(c.name);
        ProjectManager manager;
        const ProjectPtr project = projectWithSticker("saved");
        manager.projects = {project};
        ASSERT_TRUE(manager.save());
        const QByteArray stored = storedBytes();
        FakeEditor editor(project, false, std::make_shared<ProjectListStore>(manager));
        EditController& controller = editor.open();
        editor.scheduler->runPosted();

        c.make(controller, *project);
        editor.scheduler->runPosted();
        ASSERT_TRUE(manager.finishSaving(milliseconds::max()));
        ASSERT_NE(storedBytes(), stored) << "the edit saves at once";
        controller.undoAction();
        editor.scheduler->runPosted();
        leaveSaved(editor, manager);

        const QList<ProjectPtr> read = reread();
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(read.first()->overlayArray.size(), 1) << "the sticker is kept";
        EXPECT_EQ(read.first()->bgArray.size(), 1) << "no background added";
        expectNamedFilesExist(read);
    }
}

// A template copy is not the user's until "Yes": its edits that save at once write the list
// without it, so that "No", a signal or a lost display leaves the file as it was.
TEST_F(SavedList, ATemplateCopyReachesTheListOnlyWhenKept) {
    const Edit edits[] = {
        deleteSticker(),
        {"a sticker added",
         [this](EditController& c, Project&) { c.stickerChosen(sticker("picked-sticker.png")); }},
        {"a photo imported",
         [this](EditController& c, Project&) {
             writeFile(document("imported.png"));
             c.addMediaLayer("imported.png", ContentType::photo);
         }},
        addBackground(),
        {"a sticker animation",
         [this](EditController& c, Project& p) {
             c.selectLayer(p.overlayArray.first());
             const MediaInfoPtr animation = sticker("animation.png");
             animation->filterGroup.baseArray = {FilterInfo::initWithName("StickerAnimFilter")};
             c.applyStickerAnimation(animation);
         }},
        {"a sticker animation's speed",
         [](EditController& c, Project& p) {
             c.selectLayer(p.overlayArray.first());
             c.animationSpeedChanged(3);
             c.animationSpeedEnded();
         }},
    };
    enum class Ending { no, programEnds };
    for (const auto& edit : edits)
        for (const Ending ending : {Ending::no, Ending::programEnds}) {
            SCOPED_TRACE(std::string(edit.name) +
                         (ending == Ending::no ? ", then No" : ", then the program ends"));
            ProjectManager manager;
            manager.projects = {projectWithSticker("saved")};
            ASSERT_TRUE(manager.save());
            const QByteArray stored = storedBytes();
            const ProjectPtr copy = projectWithSticker("copy");
            FakeEditor editor(copy, true, std::make_shared<ProjectListStore>(manager));
            EditController& controller = editor.open();
            editor.scheduler->runPosted();

            edit.make(controller, *copy);
            editor.scheduler->runPosted();
            ASSERT_FALSE(copy->isRecorded() && copy->historyIndex == 0) << "an edit was made";
            if (ending == Ending::no) {
                controller.backAction();
                ASSERT_EQ(editor.navigator->questions, 1);
                editor.navigator->pendingAnswer(EditorNavigator::Answer::no);
                EXPECT_EQ(controller.leaving(), EditController::Leaving::left);
            } else {
                // As a signal or a lost display ends it: the screens go without asking, and the
                // list handed over is written.
                editor.controller.reset();
            }
            EXPECT_TRUE(manager.finishSaving(milliseconds::max()));
            EXPECT_EQ(manager.projects.size(), 1);
            EXPECT_TRUE(storedBytes() == stored) << "the list is as before the copy was opened";
            expectNamedFilesExist(reread());
        }
}

}  // namespace
