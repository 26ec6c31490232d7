// Leaving the editor: saving a project of the list, the template question, the scratch movie's
// thumbnail, the history clean-up and the failures on the way.

#include <gtest/gtest.h>

#include <QFile>

#include "EditorFakes.h"
#include "EditorTestSupport.h"
#include "lumvik/global/Global.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

class Leaving : public ModelFixture {
  protected:
    bool exists(const QString& name) const { return QFile::exists(document(name)); }
};

TEST_F(Leaving, ASavedProjectIsSavedInPlaceWithoutAQuestion) {
    ProjectPtr project = projectWithBackgrounds({5});
    FakeEditor editor(project, false);
    editor.store->projects = {Project::init(), project};
    EditController& controller = editor.open();
    bool finished = false;
    QObject::connect(&controller, &EditController::finished, [&] { finished = true; });
    project->bgArray.first()->duration = 4;
    controller.commitHistory();

    controller.backAction();
    EXPECT_EQ(editor.navigator->questions, 0);
    EXPECT_EQ(editor.hud->messages, QStringList{QString()});
    ASSERT_EQ(editor.exporter->started.size(), 1u);
    const ExportRequest& scratch = editor.exporter->started.back().request;
    EXPECT_EQ(scratch.longSide, 500);
    EXPECT_EQ(scratch.thumbSide, 500);
    EXPECT_EQ(scratch.outPath, document("thumb.mov"));
    ASSERT_EQ(scratch.project->bgArray.size(), 1);
    EXPECT_EQ(scratch.project->bgArray.first()->duration, 2.0);
    EXPECT_NE(scratch.project, project);
    EXPECT_EQ(project->bgArray.first()->duration, 4) << "the edited project is not touched";

    editor.exporter->finish(true);
    editor.scheduler->runPosted();
    EXPECT_TRUE(finished);
    EXPECT_EQ(editor.navigator->left, 1);
    EXPECT_EQ(editor.store->saves, 1);
    EXPECT_EQ(editor.store->projects.size(), 2);
    EXPECT_FALSE(editor.hud->visible);
    EXPECT_TRUE(editor.player->detached);
    EXPECT_EQ(project->projectHistory.size(), 1);
    EXPECT_EQ(project->historyIndex, 0);
    EXPECT_EQ(project->projectHistory.first(), project->toDictionary());
    EXPECT_TRUE(project->thumbImage.startsWith("thumb_") && project->thumbImage.endsWith(".png"));
    EXPECT_TRUE(exists(project->thumbImage));

    // A second save keeps the thumbnail's name.
    const QString name = project->thumbImage;
    FakeEditor again(project, false);
    again.open().backAction();
    again.exporter->finish(true);
    again.scheduler->runPosted();
    EXPECT_EQ(project->thumbImage, name);
}

TEST_F(Leaving, ATemplateCopyAsksAndYesAppendsItToTheList) {
    ProjectPtr project = projectWithBackgrounds({5});
    FakeEditor editor(project, true);
    editor.store->projects = {Project::init()};
    EditController& controller = editor.open();
    controller.backAction();
    EXPECT_EQ(editor.navigator->questions, 1);
    EXPECT_TRUE(editor.exporter->started.empty());
    editor.navigator->pendingAnswer(EditorNavigator::Answer::yes);
    editor.exporter->finish(true);
    editor.scheduler->runPosted();
    ASSERT_EQ(editor.store->projects.size(), 2);
    EXPECT_EQ(editor.store->projects.last(), project);
    EXPECT_EQ(editor.store->saves, 1);
    EXPECT_EQ(controller.leaving(), EditController::Leaving::left);
}

TEST_F(Leaving, ATemplateCopyWithNoDeletesItsOwnFilesAndWritesNothing) {
    writeFile(document("imported.png"));
    writeFile(document("other.png"));
    ProjectPtr project = projectWithBackgrounds({5}, {"imported.png"});
    FakeEditor editor(project, true);
    editor.store->projects = {projectWithBackgrounds({3}, {"other.png"})};
    EditController& controller = editor.open();
    bool finished = false;
    QObject::connect(&controller, &EditController::finished, [&] { finished = true; });
    controller.backAction();
    editor.navigator->pendingAnswer(EditorNavigator::Answer::no);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(exists("imported.png"));
    EXPECT_TRUE(exists("other.png"));
    EXPECT_EQ(editor.store->saves, 0);
    EXPECT_EQ(editor.store->projects.size(), 1);
    EXPECT_TRUE(editor.hud->messages.isEmpty());
    EXPECT_TRUE(editor.player->detached);
}

TEST_F(Leaving, ADismissedQuestionKeepsTheEditorOpen) {
    FakeEditor editor(projectWithBackgrounds({5}), true);
    EditController& controller = editor.open();
    controller.backAction();
    editor.navigator->pendingAnswer(EditorNavigator::Answer::dismissed);
    EXPECT_EQ(controller.leaving(), EditController::Leaving::editing);
    controller.backAction();
    EXPECT_EQ(editor.navigator->questions, 2);
}

TEST_F(Leaving, AProjectWithoutBackgroundsIsSavedWithoutAScratchMovie) {
    ProjectPtr project = Project::init();
    FakeEditor editor(project, false);
    editor.store->projects = {project};
    editor.open().backAction();
    editor.scheduler->runPosted();
    EXPECT_TRUE(editor.exporter->started.empty());
    EXPECT_TRUE(project->thumbImage.isEmpty());
    EXPECT_EQ(editor.store->saves, 1);
    EXPECT_EQ(editor.navigator->left, 1);
}

TEST_F(Leaving, AFailedScratchMovieLeavesTheThumbnailUnnamedAndStillSaves) {
    ProjectPtr project = projectWithBackgrounds({5});
    FakeEditor editor(project, false);
    editor.store->projects = {project};
    editor.open().backAction();
    editor.exporter->finish(false, QStringLiteral("no encoder"));
    editor.scheduler->runPosted();
    EXPECT_TRUE(project->thumbImage.isEmpty());
    EXPECT_EQ(editor.store->saves, 1);
    EXPECT_EQ(editor.navigator->left, 1);
}

TEST_F(Leaving, AFailedListWriteIsShownAndTheEditorStaysOpenWithNothingLost) {
    ProjectPtr project = projectWithBackgrounds({5});
    FakeEditor editor(project, true);
    editor.store->saveSucceeds = false;
    EditController& controller = editor.open();
    bool finished = false;
    QObject::connect(&controller, &EditController::finished, [&] { finished = true; });
    project->bgArray.first()->duration = 7;
    controller.backAction();
    editor.navigator->pendingAnswer(EditorNavigator::Answer::yes);
    editor.exporter->finish(true);
    editor.scheduler->runPosted();
    EXPECT_FALSE(finished);
    EXPECT_EQ(editor.navigator->left, 0);
    ASSERT_EQ(editor.navigator->alerts.size(), 1);
    EXPECT_TRUE(editor.navigator->alerts.first().contains("the disk is full"));
    EXPECT_FALSE(editor.hud->visible);
    EXPECT_TRUE(editor.store->projects.isEmpty()) << "no half-saved copy stays in the list";
    EXPECT_EQ(controller.leaving(), EditController::Leaving::editing);
    EXPECT_FALSE(editor.player->detached);
    EXPECT_EQ(project->bgArray.first()->duration, 7);

    // The next try asks again and, once the disk has room, saves.
    editor.store->saveSucceeds = true;
    controller.backAction();
    editor.navigator->pendingAnswer(EditorNavigator::Answer::yes);
    editor.exporter->finish(true);
    editor.scheduler->runPosted();
    EXPECT_TRUE(finished);
    EXPECT_EQ(editor.store->projects.size(), 1);
}

TEST_F(Leaving, CleanUpSparesFilesOfOtherProjectsAndCatchesFilesReplacedUnrecorded) {
    for (const char* name : {"shared.png", "replaced.png", "current.png", "undone.png"})
        writeFile(document(name));
    ProjectPtr project = projectWithBackgrounds({5}, {"shared.png"});
    FakeEditor editor(project, false);
    editor.store->projects = {projectWithBackgrounds({3}, {"shared.png"}), project};
    EditController& controller = editor.open();
    const MediaInfoPtr background = project->bgArray.first();
    // Replaced (rebuilt) before any snapshot names it, then replaced again and recorded.
    background->setContent(ContentType::photo, "replaced.png");
    controller.rebuildPlayer();
    background->setContent(ContentType::photo, "current.png");
    controller.rebuildPlayer();
    controller.commitHistory();
    // Recorded, then undone.
    project->appendBackground(ContentType::photo, "undone.png");
    controller.commitHistory();
    controller.undoAction();

    controller.backAction();
    EXPECT_TRUE(exists("shared.png")) << "another saved project names it";
    EXPECT_FALSE(exists("replaced.png"));
    EXPECT_TRUE(exists("current.png"));
    EXPECT_FALSE(exists("undone.png"));
}

TEST_F(Leaving, RequestCloseTakesTheBackButtonsPath) {
    ProjectPtr project = projectWithBackgrounds({5});
    FakeEditor editor(project, true);
    EditController& controller = editor.open();
    EXPECT_FALSE(controller.requestClose());
    EXPECT_EQ(editor.navigator->questions, 1);
    EXPECT_FALSE(controller.requestClose()) << "asking already";
    EXPECT_EQ(editor.navigator->questions, 1);
    editor.navigator->pendingAnswer(EditorNavigator::Answer::yes);
    editor.exporter->finish(true);
    editor.scheduler->runPosted();
    EXPECT_TRUE(controller.requestClose());
    EXPECT_EQ(editor.store->projects.size(), 1);
}

}  // namespace
