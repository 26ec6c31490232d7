// Leaving the editor: saving a project of the list, the template question, the scratch movie's
// thumbnail, the history clean-up and the failures on the way.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <functional>
#include <optional>
#include <utility>

#include "EditorFakes.h"
#include "EditorTestSupport.h"
#include "lumvik/global/Global.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

using Answer = EditorNavigator::Answer;

// Follows the controller from Back or a window close until it has left or is editing again. A
// template copy asks first, while a changed project of the list goes straight to saving: a short
// scratch movie is rendered for the thumbnail, the store writes the list, and only success resets
// the history and removes files no longer named. The fakes keep the callbacks and jobs, so a test
// moves the save along in a fixed order: answer the question, finish the exporter, then run the
// scheduler's posted work. Closing reports its outcome through closeSettled.
class Leaving : public ModelFixture {
  protected:
    bool exists(const QString& name) const { return QFile::exists(document(name)); }
    // A file that cannot be opened gives a marker text and not empty bytes, so a missing file is
    // never taken for an empty one.
    static QByteArray readBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    // Answers the save question (a template copy's) and lets the save run to its end.
    // Opens editor, starts an export at 1280 and keeps each settled close in settled.
    static std::shared_ptr<FakeJob> exportWatchingClose(FakeEditor& editor, QList<bool>& settled) {
        EditController& controller = editor.open();
        // The lambda keeps a reference to the caller's list, so that list has to exist for as long
        // as this controller can settle a close.
        QObject::connect(&controller, &EditController::closeSettled,
                         [&settled](bool mayClose) { settled << mayClose; });
        controller.exportVideo(1280);
        return editor.exporter->started.back().job;
    }
    // Pass no answer for a project of the list, since leaving it asks nothing. A call is also fine
    // when no movie was started, as after No or for a project without backgrounds: the exporter
    // step is then skipped.
    static void answerAndSave(FakeEditor& editor, std::optional<Answer> answer) {
        if (answer) editor.navigator->pendingAnswer(*answer);
        const auto& started = editor.exporter->started;
        // A positive thumbSide tells the scratch movie from a user's export, which has 0 and must
        // not be finished here. The ended check matters when a No follows an earlier failed save:
        // the last movie in the list has then already ended and must not be finished twice.
        if (!started.empty() && started.back().request.thumbSide > 0 && !started.back().ended)
            editor.exporter->finish(true);
        editor.scheduler->runPosted();
    }
};

TEST_F(Leaving, ASavedProjectIsSavedInPlaceWithoutAQuestion) {
    ProjectPtr project = projectWithBackgrounds({5});
    FakeEditor editor(project, false);
    // The project is already in the list, as the second of two, so saving must leave the count at
    // 2 and not append it again.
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
    // The movie is rendered from a separate copy whose single background is cut from 4 seconds to
    // 2. Cutting the edited project itself would save the shortened duration.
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
    // The one snapshot left has to equal the project as saved, with its thumbnail name. A snapshot
    // taken before the name was set would differ here.
    EXPECT_EQ(project->projectHistory.first(), project->toDictionary());
    EXPECT_TRUE(project->thumbImage.startsWith("thumb_") && project->thumbImage.endsWith(".png"));
    EXPECT_TRUE(exists(project->thumbImage));

    // A second save keeps the thumbnail's name.
    const QString name = project->thumbImage;
    FakeEditor again(project, false);
    EditController& reopened = again.open();
    // The duration changes again because a visit without a change saves nothing, and the
    // thumbnail's name would then stay the same without proving anything.
    project->bgArray.first()->duration = 3;
    reopened.commitHistory();
    reopened.backAction();
    again.exporter->finish(true);
    again.scheduler->runPosted();
    EXPECT_EQ(project->thumbImage, name);
}

// Only a visit that changed something writes: reopening and going back leaves the list and the
// thumbnail alone and leaves at once, and so does undoing every edit back to the project as it
// was opened; an edit, recorded or not, or one redone, saves, and so does one undone that had
// saved at once (the list holds it).
TEST_F(Leaving, ASavedProjectLeftUnchangedIsNotWritten) {
    // visit runs between opening and Back, and writes tells whether Back must then render a
    // thumbnail and save.
    struct Case {
        const char* name;
        std::function<void(Project&, EditController&)> visit;
        bool writes;
    };
    const Case cases[] = {
        {"no edit", [](Project&, EditController&) {}, false},
        {"rebuilds and seeks only",
         [](Project&, EditController& c) {
             // These touch the preview alone. A build may write fitted values into the project, so
             // a rebuild must not count as an edit.
             c.rebuildPlayer();
             c.seekPreview(1.5);
         },
         false},
        {"an edit recorded",
         [](Project& p, EditController& c) {
             p.bgArray.first()->duration = 4;
             c.commitHistory();
         },
         true},
        {"an edit not recorded yet",
         [](Project& p, EditController&) { p.bgArray.first()->duration = 4; }, true},
        {"an edit undone",
         [](Project& p, EditController& c) {
             p.bgArray.first()->duration = 4;
             c.commitHistory();
             c.undoAction();
         },
         false},
        {"two edits undone, the second not recorded yet",
         [](Project& p, EditController& c) {
             p.bgArray.first()->duration = 4;
             c.commitHistory();
             p.ratioIndex = 2;
             // Two undos are enough to take back both edits, the ratio included, although it was
             // never committed.
             c.undoAction();
             c.undoAction();
         },
         false},
        {"an edit undone and redone",
         [](Project& p, EditController& c) {
             p.bgArray.first()->duration = 4;
             c.commitHistory();
             c.undoAction();
             // Redo leads away from the opened state again, so having undone once must not be
             // remembered as unchanged.
             c.redoAction();
         },
         true},
        {"an edit undone, then another edit",
         [](Project& p, EditController& c) {
             p.bgArray.first()->duration = 4;
             c.commitHistory();
             c.undoAction();
             p.ratioIndex = 2;
             c.commitHistory();
         },
         true},
        {"an edit that saved at once, undone",
         [](Project&, EditController& c) {
             // Choosing the background writes the list at once. After the undo the project looks
             // as it did when opened, but the stored list still holds added.png, so leaving has to
             // write once more.
             c.backgroundChosen(ContentType::photo, "added.png", true);
             c.undoAction();
         },
         true},
        {"an edit undone, then changed back by hand unrecorded",
         [](Project& p, EditController& c) {
             p.bgArray.first()->duration = 4;
             c.commitHistory();
             c.undoAction();
             // The undo has brought the history back to its first snapshot, so the position in the
             // history alone would call this project unchanged. The comparison has to take in the
             // project's present contents.
             p.ratioIndex = 2;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectPtr project = projectWithBackgrounds({5});
        FakeEditor editor(project, false);
        editor.store->projects = {project};
        EditController& controller = editor.open();
        // Work posted by opening is run first, so that it cannot be mistaken for something the
        // visit caused.
        editor.scheduler->runPosted();
        bool finished = false;
        QObject::connect(&controller, &EditController::finished, [&] { finished = true; });
        c.visit(*project, controller);
        editor.scheduler->runPosted();
        // The case that saves at once has already raised the counter, so the check below counts
        // just the saves made by leaving.
        const int savedOnTheWay = editor.store->saves;

        controller.backAction();
        if (c.writes) {
            EXPECT_EQ(editor.exporter->started.size(), 1u);
            EXPECT_FALSE(finished) << "the save waits for the thumbnail";
            answerAndSave(editor, std::nullopt);
        } else {
            EXPECT_TRUE(editor.exporter->started.empty()) << "no thumbnail is made";
            EXPECT_TRUE(editor.hud->messages.isEmpty()) << "nothing to wait for";
            EXPECT_TRUE(finished) << "left at once";
        }
        EXPECT_TRUE(finished);
        EXPECT_EQ(editor.store->saves - savedOnTheWay, c.writes ? 1 : 0);
        EXPECT_EQ(editor.navigator->left, 1);
        EXPECT_TRUE(editor.player->detached);
        // The history shrinks to one snapshot on both paths, also when nothing was written.
        EXPECT_EQ(project->projectHistory.size(), 1);
    }
}

TEST_F(Leaving, ATemplateCopyAsksAndYesAppendsItToTheList) {
    ProjectPtr project = projectWithBackgrounds({5});
    FakeEditor editor(project, true);
    // Another project is in the list already, so the copy must show up behind it: the count goes
    // from 1 to 2 and the copy is the last.
    editor.store->projects = {Project::init()};
    EditController& controller = editor.open();
    controller.backAction();
    EXPECT_EQ(editor.navigator->questions, 1);
    // Rendering before the answer would be wasted work if the answer were No.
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
    // The list's project names other.png and the discarded copy does not, so the clean-up must not
    // reach it.
    editor.store->projects = {projectWithBackgrounds({3}, {"other.png"})};
    EditController& controller = editor.open();
    bool finished = false;
    QObject::connect(&controller, &EditController::finished, [&] { finished = true; });
    controller.backAction();
    // With No there is no movie to finish and no posted work to run: the controller deletes the
    // files and leaves inside this callback.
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
    // Dismissing puts the state back to editing. Without that, the next Back would be taken for a
    // repeat of the open question and would not ask a second time.
    editor.navigator->pendingAnswer(EditorNavigator::Answer::dismissed);
    EXPECT_EQ(controller.leaving(), EditController::Leaving::editing);
    controller.backAction();
    EXPECT_EQ(editor.navigator->questions, 2);
}

TEST_F(Leaving, AProjectWithoutBackgroundsIsSavedWithoutAScratchMovie) {
    ProjectPtr project = Project::init();
    FakeEditor editor(project, false);
    editor.store->projects = {project};
    EditController& controller = editor.open();
    // The change gives leaving something to save. With no background there is no picture to
    // render, so the save goes on without the exporter and the thumbnail name stays empty.
    project->ratioIndex = 2;
    controller.commitHistory();
    controller.backAction();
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
    EditController& controller = editor.open();
    project->bgArray.first()->duration = 4;
    controller.commitHistory();
    controller.backAction();
    // A thumbnail that cannot be made does not fail the save: the list is still written and the
    // editor left, with no name that would point to a missing file.
    editor.exporter->finish(false, QStringLiteral("no encoder"));
    editor.scheduler->runPosted();
    EXPECT_TRUE(project->thumbImage.isEmpty());
    EXPECT_EQ(editor.store->saves, 1);
    EXPECT_EQ(editor.navigator->left, 1);
}

TEST_F(Leaving, AFailedListWriteIsShownAndTheEditorStaysOpenWithNothingLost) {
    ProjectPtr project = projectWithBackgrounds({5});
    FakeEditor editor(project, true);
    // The fake store now answers a save with a failure whose reason mentions the full disk, and
    // the alert must pass that reason on.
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
    // A copy that stayed in the list after the failure would be there twice after the next try,
    // which is expected to end with one project.
    EXPECT_TRUE(editor.store->projects.isEmpty()) << "no half-saved copy stays in the list";
    EXPECT_EQ(controller.leaving(), EditController::Leaving::editing);
    // The player is let go only on the way out, so the editor that stays open can still show its
    // preview.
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

// A folder that cannot be written fails every save: its question offers to leave without saving,
// saying what that loses, and leaving keeps the saved list's project as it was.
TEST_F(Leaving, AFailedSaveMayLeaveWithoutSavingLosingOnlyThisVisit) {
    for (const bool isTemplate : {true, false}) {
        SCOPED_TRACE(isTemplate ? "a template copy" : "a saved project");
        // The files are written anew in each pass because leaving without saving deletes
        // imported.png at the end of the first one.
        writeFile(document("kept.png"));
        writeFile(document("imported.png"));
        ProjectPtr project = projectWithBackgrounds({5}, {"kept.png"});
        // Taken before any edit, so the saved project's end state can be compared with it as a
        // whole.
        const Dictionary before = project->toDictionary();
        FakeEditor editor(project, isTemplate);
        if (!isTemplate) editor.store->projects = {project};
        editor.store->saveSucceeds = false;
        EditController& controller = editor.open();
        bool finished = false;
        QObject::connect(&controller, &EditController::finished, [&] { finished = true; });
        project->bgArray.first()->duration = 4;
        controller.commitHistory();
        project->appendBackground(ContentType::photo, "imported.png");
        // This tells the controller that the file came in during the visit. Leaving without saving
        // can then delete it, while kept.png, which the project named on opening, stays.
        controller.noteDocumentFile("imported.png");
        controller.commitHistory();

        controller.backAction();
        answerAndSave(editor, isTemplate ? std::optional(Answer::yes) : std::nullopt);
        ASSERT_EQ(editor.navigator->alerts.size(), 1);
        const QString message = editor.navigator->alerts.first();
        EXPECT_TRUE(message.contains("the disk is full"));
        EXPECT_TRUE(message.contains(isTemplate ? "loses this new project"
                                                : "loses the changes made since the project"))
            << message.toStdString();
        // The question was reached by Back, so the navigator is told that no window close is
        // waiting for the answer.
        EXPECT_FALSE(editor.navigator->failedSaveWhileClosing);
        ASSERT_TRUE(editor.navigator->pendingFailedSave);
        // Going on editing keeps everything; the next Back asks again.
        std::exchange(editor.navigator->pendingFailedSave, {})(false);
        EXPECT_FALSE(finished);
        EXPECT_EQ(project->bgArray.first()->duration, 4);
        controller.backAction();
        answerAndSave(editor, isTemplate ? std::optional(Answer::yes) : std::nullopt);
        // The first callback was moved out of its slot with std::exchange, so a filled slot here
        // shows that the second failure asked again.
        ASSERT_TRUE(editor.navigator->pendingFailedSave);
        std::exchange(editor.navigator->pendingFailedSave, {})(true);

        EXPECT_TRUE(finished);
        EXPECT_EQ(editor.navigator->left, 1);
        EXPECT_EQ(controller.leaving(), EditController::Leaving::left);
        // The fake counts failed tries too: one for each Back. Leaving without saving adds no
        // third.
        EXPECT_EQ(editor.store->saves, 2) << "nothing more is written";
        EXPECT_FALSE(exists("imported.png")) << "only this visit named it";
        if (isTemplate) {
            EXPECT_TRUE(editor.store->projects.isEmpty());
            // A template copy was never in the list, so there is no stored project to compare it
            // with.
            continue;
        }
        // The saved project is as the list on disk holds it.
        EXPECT_EQ(editor.store->projects, QList<ProjectPtr>{project});
        Dictionary after = project->toDictionary();
        // The failed saves may have touched the thumbnail's name, so it is put back before the
        // dictionaries are compared. Any other difference would be an edit that survived.
        after.insert("thumbImage", before.value("thumbImage"));  // a thumbnail is no edit
        EXPECT_EQ(after, before);
        EXPECT_EQ(project->projectHistory.size(), 1);
        EXPECT_TRUE(exists("kept.png"));
    }
}

// The stored thumbnail shows the stored project: a save's new thumbnail replaces it only once the
// list holding the edit is written, and a failed save left without saving keeps it byte for byte.
TEST_F(Leaving, TheStoredThumbnailIsReplacedOnlyOnceTheListIsWritten) {
    // The four cases pair a stored thumbnail or none with a list write that succeeds or fails.
    const struct {
        const char* name;
        bool storedThumbnail;
        bool written;
    } cases[] = {
        {"written over a stored thumbnail", true, true},
        {"failed and left, a stored thumbnail", true, false},
        {"written, no thumbnail before", false, true},
        {"failed and left, no thumbnail before", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Thumbnails from the previous pass are removed, because the checks at the end expect the
        // folder's thumb_ files to be exactly those of this pass.
        for (const QString& name : QDir(documents()).entryList({"thumb_*"}, QDir::Files))
            QFile::remove(document(name));
        ProjectPtr project = projectWithBackgrounds({5});
        if (c.storedThumbnail) {
            // The stored picture is 4 by 4 and the one the fake save makes is 8 by 8, so the size
            // alone tells at the end which of them is in the file.
            writeImage(document("thumb_stored.png"), 4, 4);
            project->thumbImage = "thumb_stored.png";
        }
        const QByteArray stored = readBytes(document("thumb_stored.png"));
        // The name was set directly on the project, so the history is restarted to have its first
        // snapshot hold that name too.
        project->resetHistory();
        FakeEditor editor(project, false);
        editor.store->projects = {project};
        editor.store->saveSucceeds = c.written;
        EditController& controller = editor.open();
        project->bgArray.first()->duration = 4;
        controller.commitHistory();
        controller.backAction();
        // Here the new picture has been made but the list is not yet written, since the write
        // waits in the scheduler. A save that overwrote the stored file now would have nothing to
        // go back to if the write failed.
        editor.exporter->finish(true);
        if (c.storedThumbnail) {
            EXPECT_EQ(readBytes(document("thumb_stored.png")), stored)
                << "untouched while the list is not yet written";
            EXPECT_EQ(project->thumbImage, "thumb_stored.png");
        }
        editor.scheduler->runPosted();
        if (!c.written) {
            ASSERT_TRUE(editor.navigator->pendingFailedSave);
            std::exchange(editor.navigator->pendingFailedSave, {})(true);
        }
        EXPECT_EQ(editor.navigator->left, 1);
        const QStringList thumbnails = QDir(documents()).entryList({"thumb_*"}, QDir::Files);
        if (!c.written) {
            EXPECT_EQ(project->thumbImage, c.storedThumbnail ? "thumb_stored.png" : "");
            // After a failure the picture made for the save must be gone as well: the folder holds
            // the old file, or nothing if there was none.
            EXPECT_EQ(thumbnails, c.storedThumbnail ? QStringList{"thumb_stored.png"}
                                                    : QStringList{});
            if (c.storedThumbnail) EXPECT_EQ(readBytes(document("thumb_stored.png")), stored);
            continue;
        }
        // The new picture may have been kept under another name until the write, so this also
        // checks that no such file remains.
        EXPECT_EQ(thumbnails, QStringList{project->thumbImage}) << "nothing left beside it";
        if (c.storedThumbnail) EXPECT_EQ(project->thumbImage, "thumb_stored.png");
        const QImage now(document(project->thumbImage));
        ASSERT_FALSE(now.isNull());
        EXPECT_EQ(now.size(), QSize(8, 8)) << "the new look";
    }
}

// Asked for, a save is held for the program's end as soon as the answer comes, before its
// thumbnail is made: a program that must end meanwhile still writes it.
TEST_F(Leaving, AnAnsweredSaveIsHeldWhileItsThumbnailIsMade) {
    for (const bool isTemplate : {true, false}) {
        SCOPED_TRACE(isTemplate ? "a template copy" : "a saved project");
        ProjectPtr project = projectWithBackgrounds({5});
        FakeEditor editor(project, isTemplate);
        if (!isTemplate) editor.store->projects = {project};
        EditController& controller = editor.open();
        project->bgArray.first()->duration = 4;
        controller.commitHistory();
        controller.backAction();
        if (isTemplate) {
            // Until the answer is yes the copy may still be discarded, and holding it sooner would
            // let a program that ends now save it against the user's choice.
            EXPECT_FALSE(editor.store->held) << "nothing is held before the answer";
            editor.navigator->pendingAnswer(Answer::yes);
        }
        ASSERT_EQ(editor.exporter->started.size(), 1u) << "the thumbnail is being made";
        // The project held is the edited one itself, not the shortened copy being rendered. The
        // save count of 0 shows that holding does not write yet.
        EXPECT_EQ(editor.store->held, project);
        EXPECT_EQ(editor.store->saves, 0);
    }
}

// The list is written off the GUI thread: until the store answers, the HUD covers the editor,
// which neither leaves nor edits; its answer then leaves, or shows why not and goes on editing.
TEST_F(Leaving, TheEditorWaitsUnderTheHudForTheListWrittenAway) {
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written ? "written" : "failed");
        ProjectPtr project = projectWithBackgrounds({5});
        FakeEditor editor(project, false);
        editor.store->projects = {project};
        // The fake store now keeps its answer in pendingAnswers and does not give it during the
        // save, as a write on another thread would.
        editor.store->answerLater = true;
        editor.store->saveSucceeds = written;
        bool finished = false;
        EditController& controller = editor.open();
        QObject::connect(&controller, &EditController::finished, [&] { finished = true; });
        project->bgArray.first()->duration = 4;  // changed, so leaving saves
        controller.backAction();
        answerAndSave(editor, std::nullopt);
        // The store counts the save when it is asked, so 1 here does not mean that the list is
        // written: the answer is still to come.
        ASSERT_EQ(editor.store->saves, 1);
        EXPECT_EQ(editor.store->savedProjects, QList<ProjectPtr>{project});
        EXPECT_FALSE(finished);
        EXPECT_TRUE(editor.hud->visible);
        EXPECT_EQ(controller.leaving(), EditController::Leaving::saving);

        ASSERT_EQ(editor.store->pendingAnswers.size(), 1);
        // The answer is taken out of the queue and then called. On success it leaves; on failure
        // it hides the HUD, shows one alert and goes back to editing.
        editor.store->pendingAnswers.takeFirst()();
        EXPECT_EQ(finished, written);
        EXPECT_FALSE(editor.hud->visible);
        EXPECT_EQ(editor.navigator->left, written ? 1 : 0);
        EXPECT_EQ(editor.navigator->alerts.size(), written ? 0 : 1);
        EXPECT_EQ(controller.leaving(),
                  written ? EditController::Leaving::left : EditController::Leaving::editing);
    }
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
    // The rebuild is the only sign the controller gets of replaced.png, since the file is replaced
    // again before a commit. If rebuilds did not note the files in use, no snapshot would name
    // this one and it would stay in the folder for good.
    controller.rebuildPlayer();
    background->setContent(ContentType::photo, "current.png");
    controller.rebuildPlayer();
    controller.commitHistory();
    // Recorded, then undone.
    project->appendBackground(ContentType::photo, "undone.png");
    controller.commitHistory();
    // The undo leaves undone.png named by the redo step alone. It can go once the history is
    // reset, but not before.
    controller.undoAction();

    controller.backAction();
    // The save could still fail and editing go on, and a redo would then need this file.
    EXPECT_TRUE(exists("undone.png")) << "nothing goes before the project is saved";
    answerAndSave(editor, std::nullopt);
    // The edited project no longer names shared.png, so the clean-up has to look through the other
    // projects of the list as well.
    EXPECT_TRUE(exists("shared.png")) << "another saved project names it";
    EXPECT_FALSE(exists("replaced.png"));
    EXPECT_TRUE(exists("current.png"));
    EXPECT_FALSE(exists("undone.png"));
}

TEST_F(Leaving, RequestCloseTakesTheBackButtonsPath) {
    ProjectPtr project = projectWithBackgrounds({5});
    FakeEditor editor(project, true);
    EditController& controller = editor.open();
    // False means that the window must stay for now. It comes back both when the leaving has just
    // begun and when it is already under way, and the second call opens no further question.
    EXPECT_FALSE(controller.requestClose());
    EXPECT_EQ(editor.navigator->questions, 1);
    EXPECT_FALSE(controller.requestClose()) << "asking already";
    EXPECT_EQ(editor.navigator->questions, 1);
    editor.navigator->pendingAnswer(EditorNavigator::Answer::yes);
    editor.exporter->finish(true);
    editor.scheduler->runPosted();
    // Once the editor has left, a close is granted at once and saves nothing again, so the list
    // still has one project.
    EXPECT_TRUE(controller.requestClose());
    EXPECT_EQ(editor.store->projects.size(), 1);
}

// An editor that goes away (its window closed for good, the program quitting) while its save
// renders the scratch movie, or while it exports, stops that work: nothing is left to use it.
TEST_F(Leaving, AnEditorThatGoesAwayStopsItsRenders) {
    // Both kinds of render are left unfinished here, since finish is not called, so the job is
    // still running when the controller goes.
    for (const bool exporting : {false, true}) {
        SCOPED_TRACE(exporting ? "export" : "save");
        ProjectPtr project = projectWithBackgrounds({5});
        FakeEditor editor(project, false);
        EditController& controller = editor.open();
        if (exporting) {
            controller.exportVideo(720);
        } else {
            project->bgArray.first()->duration = 4;  // a change, so leaving saves
            controller.backAction();
        }
        ASSERT_EQ(editor.exporter->started.size(), 1u);
        // Holding the job by its own shared pointer keeps it alive after the controller is gone,
        // so that cancelled can still be read.
        const std::shared_ptr<FakeJob> job = editor.exporter->started.back().job;
        EXPECT_FALSE(job->cancelled);
        editor.controller.reset();
        EXPECT_TRUE(job->cancelled);
    }
}

// Whatever stops the leaving goes on editing with every undo and redo step, and with every file
// the steps name.
TEST_F(Leaving, TheHistoryIsResetOnlyOnceTheSaveHasSucceeded) {
    struct Case {
        const char* name;
        bool isTemplate;
        std::optional<Answer> answer;  // to the template question
    };
    const Case cases[] = {
        {"a dismissed question", true, Answer::dismissed},
        {"a template copy's failed save", true, Answer::yes},
        {"a saved project's failed save", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is written in each pass because a pass that reaches its end has deleted it.
        writeFile(document("undone.png"));
        ProjectPtr project = projectWithBackgrounds({5});
        FakeEditor editor(project, c.isTemplate);
        if (!c.isTemplate) editor.store->projects = {project};
        editor.store->saveSucceeds = false;
        EditController& controller = editor.open();
        project->bgArray.first()->duration = 4;
        controller.commitHistory();
        project->appendBackground(ContentType::photo, "undone.png");
        controller.commitHistory();
        // The history holds three snapshots: duration 5, duration 4, and duration 4 with
        // undone.png. The undo moves the index from 2 to 1, which leaves a step to either side, so
        // both buttons are enabled.
        controller.undoAction();

        controller.backAction();
        answerAndSave(editor, c.answer);
        EXPECT_EQ(controller.leaving(), EditController::Leaving::editing);
        EXPECT_EQ(project->projectHistory.size(), 3);
        EXPECT_TRUE(controller.undoEnabled());
        EXPECT_TRUE(controller.redoEnabled());
        EXPECT_TRUE(exists("undone.png")) << "the redo step names it";
        // A failed save may have given the project a thumbnail name for a while. The snapshots
        // must agree with the project, or an undo or redo would bring in a different name.
        for (const Dictionary& snapshot : project->projectHistory)
            EXPECT_EQ(snapshot.value("thumbImage").toString(), project->thumbImage);
        // The index goes from 1 to 0, back to the duration of 5, which shows that the oldest step
        // survived the failed leaving too.
        controller.undoAction();
        EXPECT_EQ(project->bgArray.first()->duration, 5);

        // Saved at last: one snapshot, and the file only the dropped redo step named goes.
        editor.store->saveSucceeds = true;
        controller.backAction();
        answerAndSave(editor, c.isTemplate ? std::optional(Answer::yes) : std::nullopt);
        EXPECT_EQ(controller.leaving(), EditController::Leaving::left);
        // Leaving drops the redo step, the last one to name undone.png, and the file goes with it.
        EXPECT_EQ(project->projectHistory.size(), 1);
        EXPECT_FALSE(exists("undone.png"));
    }
}

// The window's close ends as the leaving it starts: the shell ends the program on true.
TEST_F(Leaving, AClosedWindowSettlesWithTheSaveQuestionsAnswer) {
    // mayClose is both the answer given to a failed save's question and the value closeSettled
    // must report. Where saving succeeds that question is not asked, so it is just the expected
    // result.
    struct Case {
        const char* name;
        bool isTemplate;
        std::optional<Answer> answer;
        bool saveSucceeds;
        bool mayClose;  // also the answer to a failed save's question: quit without saving
    };
    const Case cases[] = {
        {"Yes saves, then quits", true, Answer::yes, true, true},
        {"No discards, then quits", true, Answer::no, true, true},
        {"dismissed stays", true, Answer::dismissed, true, false},
        {"a failed save stays", true, Answer::yes, false, false},
        {"a failed save, then quit without saving", true, Answer::yes, false, true},
        {"a saved project saves, then quits", false, std::nullopt, true, true},
        {"a saved project's failed save stays", false, std::nullopt, false, false},
        {"a saved project's failed save, then quit without saving", false, std::nullopt, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectPtr project = projectWithBackgrounds({5});
        FakeEditor editor(project, c.isTemplate);
        if (!c.isTemplate) editor.store->projects = {project};
        editor.store->saveSucceeds = c.saveSucceeds;
        EditController& controller = editor.open();
        QList<bool> settled;
        bool finished = false;
        // The order matters to whoever listens: finished takes the screen away, so the close has
        // to be settled while the screen is still there.
        QObject::connect(&controller, &EditController::closeSettled, [&](bool mayClose) {
            EXPECT_FALSE(finished) << "settled before the screen goes";
            settled << mayClose;
        });
        QObject::connect(&controller, &EditController::finished, [&] { finished = true; });
        if (!c.isTemplate) {  // a saved project is written only when changed
            project->bgArray.first()->duration = 4;
            controller.commitHistory();
        }

        // False only means not yet. The real outcome follows through closeSettled, once the
        // question and the save are done.
        EXPECT_FALSE(controller.requestClose());
        EXPECT_TRUE(settled.isEmpty());
        answerAndSave(editor, c.answer);
        if (!c.saveSucceeds) {  // the close waits for the failed save's question
            // A failed write does not settle the close by itself, as the user may still choose to
            // quit without saving. Settling early would report the close twice or with the wrong
            // value.
            EXPECT_TRUE(settled.isEmpty());
            ASSERT_TRUE(editor.navigator->pendingFailedSave);
            // The navigator is told that a close is waiting, unlike after Back, where this flag
            // stays false.
            EXPECT_TRUE(editor.navigator->failedSaveWhileClosing);
            std::exchange(editor.navigator->pendingFailedSave, {})(c.mayClose);
        }
        EXPECT_EQ(settled, QList<bool>{c.mayClose});
        EXPECT_EQ(finished, c.mayClose);
        if (c.mayClose) {
            EXPECT_TRUE(controller.requestClose());
            continue;
        }

        // Kept open, then left by the back button: that is no close.
        editor.store->saveSucceeds = true;
        // closeSettled belongs to requestClose, so this leaving must not emit it: the one entry is
        // still that of the refused close. The template copy is discarded with No, while the saved
        // project still has its change to save.
        controller.backAction();
        answerAndSave(editor, c.isTemplate ? std::optional(Answer::no) : std::nullopt);
        EXPECT_TRUE(finished);
        EXPECT_EQ(settled.size(), 1);
    }
}

// As the program closes its window: the close waits for no movie. The list holding the project
// is written and the window goes; the thumbnail is handed on under the name that list holds.
TEST_F(Leaving, AClosedWindowGoesOnceTheListIsWrittenAndItsThumbnailIsMadeAfter) {
    struct Case {
        const char* name;
        bool isTemplate;
        bool hasBackground;
        QString stored;  // the project's thumbnail name when opened
        bool saveSucceeds;
    };
    const Case cases[] = {
        {"a saved project keeps its thumbnail's name", false, true, "thumb_old.png", true},
        {"a saved project without one is named now", false, true, "", true},
        {"a template copy's Yes", true, true, "", true},
        {"no background, no thumbnail", false, false, "", true},
        {"a failed save hands nothing on and keeps the name", false, true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectPtr project = c.hasBackground ? projectWithBackgrounds({5}) : Project::init();
        project->thumbImage = c.stored;
        // The first snapshot has to carry the stored name, because the failed save is checked
        // against that snapshot as well.
        project->resetHistory();
        // The last argument is true in the two tests that look at editor.later, which records the
        // thumbnails handed on in asked and the names called off in dropped.
        FakeEditor editor(project, c.isTemplate, nullptr, true);
        if (!c.isTemplate) editor.store->projects = {project};
        editor.store->saveSucceeds = c.saveSucceeds;
        EditController& controller = editor.open();
        QList<bool> settled;
        QObject::connect(&controller, &EditController::closeSettled,
                         [&](bool mayClose) { settled << mayClose; });
        if (!c.isTemplate) {
            // A project of the list needs a change to be written at all. The ratio also serves to
            // recognise the handed-on copy further down.
            project->ratioIndex = 2;
            controller.commitHistory();
        }

        // The store answers during the call, so for a project of the list the whole save may be
        // over when this returns. A template copy still has to be answered first.
        const bool closedAtOnce = controller.requestClose();
        if (c.isTemplate) std::exchange(editor.navigator->pendingAnswer, {})(Answer::yes);
        EXPECT_TRUE(editor.exporter->started.empty()) << "no movie before the window goes";
        // Counted without finishing a movie or running posted work, so the write depends on
        // neither.
        EXPECT_EQ(editor.store->saves, 1);
        if (!c.saveSucceeds) {
            EXPECT_TRUE(settled.isEmpty());
            EXPECT_TRUE(editor.navigator->pendingFailedSave);
            EXPECT_TRUE(editor.later->asked.isEmpty());
            // A name was needed for the list before the write, so a failure has to take it back,
            // both in the project and in its snapshot. If it stayed, it would name a picture
            // nobody makes.
            EXPECT_EQ(project->thumbImage, c.stored);
            EXPECT_EQ(project->projectHistory.first().value("thumbImage").toString(), c.stored);
            continue;
        }
        // Either form of consent is accepted: true from requestClose itself, or a single
        // closeSettled with true later.
        EXPECT_TRUE(closedAtOnce || settled == QList<bool>{true});
        EXPECT_EQ(editor.navigator->left, 1);
        if (!c.hasBackground) {
            EXPECT_TRUE(editor.later->asked.isEmpty());
            EXPECT_TRUE(project->thumbImage.isEmpty());
            continue;
        }
        if (c.stored.isEmpty())
            EXPECT_TRUE(project->thumbImage.startsWith("thumb_") &&
                        project->thumbImage.endsWith(".png"));
        else
            EXPECT_EQ(project->thumbImage, c.stored);
        ASSERT_EQ(editor.later->asked.size(), 1);
        const auto& asked = editor.later->asked.first();
        // The picture is made after the list is written, so it must be stored under the very name
        // in that list or the project would not find it.
        EXPECT_EQ(asked.name, project->thumbImage);
        EXPECT_NE(asked.scratch, project);
        ASSERT_EQ(asked.scratch->bgArray.size(), 1);
        EXPECT_EQ(asked.scratch->bgArray.first()->duration, 2.0);
        // The copy shows the project as it was saved: ratio 2 where the test changed it, 0 for the
        // untouched template copy. Its background is cut to 2 seconds, as for a movie made on
        // Back.
        EXPECT_EQ(asked.scratch->ratioIndex, c.isTemplate ? 0 : 2);
    }
}

// Leaving by the back button makes the thumbnail itself: one a close left for the same picture
// is dropped, so that it cannot replace the newer one.
TEST_F(Leaving, LeavingByTheBackButtonDropsTheThumbnailACloseLeft) {
    ProjectPtr project = projectWithBackgrounds({5});
    project->thumbImage = "thumb_old.png";
    project->resetHistory();
    FakeEditor editor(project, false, nullptr, true);
    editor.store->projects = {project};
    EditController& controller = editor.open();
    project->ratioIndex = 2;
    controller.commitHistory();
    controller.backAction();
    // The name is called off as soon as Back starts the save, before its own movie has ended, so a
    // picture made later from the older state cannot land on top of the new one.
    EXPECT_EQ(editor.later->dropped, QStringList{"thumb_old.png"});
    ASSERT_EQ(editor.exporter->started.size(), 1u) << "the back button waits for its movie";
    answerAndSave(editor, std::nullopt);
    EXPECT_EQ(editor.navigator->left, 1);
    EXPECT_TRUE(editor.later->asked.isEmpty());
}

TEST_F(Leaving, ClosingDuringAnExportWaitsForItOrCancelsItThenAsks) {
    FakeEditor editor(projectWithBackgrounds({5}), true);
    QList<bool> settled;
    const std::shared_ptr<FakeJob> job = exportWatchingClose(editor, settled);
    EditController& controller = *editor.controller;

    EXPECT_FALSE(controller.requestClose());
    EXPECT_FALSE(controller.requestClose()) << "asked once";
    EXPECT_EQ(editor.navigator->exportQuestions, 1);
    // Cancelling only asks the job to stop. The export counts as running until the exporter
    // reports its end, so the controller may not go on to the save question yet.
    editor.navigator->pendingExportAnswer(EditorNavigator::ExportAnswer::cancel);
    EXPECT_TRUE(job->cancelled);
    EXPECT_EQ(editor.navigator->questions, 0) << "the save question waits for the export to stop";
    editor.exporter->finish(false);
    EXPECT_FALSE(controller.exporting());
    EXPECT_FALSE(editor.hud->visible);
    // An export stopped on request ends with finish(false) like a failed one, but the user asked
    // for it, so no alert is shown.
    EXPECT_TRUE(editor.navigator->alerts.isEmpty());
    EXPECT_TRUE(editor.navigator->sharedMovies.isEmpty());
    EXPECT_TRUE(editor.scheduler->repeating.empty());
    EXPECT_EQ(editor.navigator->questions, 1);
    answerAndSave(editor, Answer::yes);
    // The close asked for at the start is settled once, after the export has ended and the save
    // asked for by the second question is done.
    EXPECT_EQ(settled, QList<bool>{true});
    EXPECT_EQ(editor.store->projects.size(), 1);
}

TEST_F(Leaving, AWaitedOrEndedExportGoesOnWithTheCloseWithoutTheShareScreen) {
    using ExportAnswer = EditorNavigator::ExportAnswer;
    // Between them the cases cover an export that ends well or badly after Wait, and one that ends
    // before the question about it is answered.
    struct Case {
        const char* name;
        bool answerFirst;  // "Wait" before the export ends, else it ends with the question open
        bool exportOk;
    };
    const Case cases[] = {
        {"wait, then the export completes", true, true},
        {"wait, then the export fails", true, false},
        {"the export completes while asking", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEditor editor(projectWithBackgrounds({5}), true);
        QList<bool> settled;
        const std::shared_ptr<FakeJob> job = exportWatchingClose(editor, settled);
        EditController& controller = *editor.controller;
        EXPECT_FALSE(controller.requestClose());
        if (c.answerFirst) {
            editor.navigator->pendingExportAnswer(ExportAnswer::wait);
            EXPECT_TRUE(settled.isEmpty()) << "the close waits";
            // The close is already waiting for the export, so asking again changes nothing and the
            // question count stays at 1.
            EXPECT_FALSE(controller.requestClose());
            EXPECT_EQ(editor.navigator->exportQuestions, 1) << "no second question";
        }
        editor.exporter->finish(c.exportOk);
        EXPECT_FALSE(job->cancelled);
        // An export that ends under an open question makes that question pointless, so the
        // controller takes it away, which counts as 1. After Wait it was already gone, so the
        // count stays 0.
        EXPECT_EQ(editor.navigator->exportQuestionsClosed, c.answerFirst ? 0 : 1);
        // A late answer from the question taken away changes nothing.
        editor.navigator->pendingExportAnswer(ExportAnswer::cancel);
        EXPECT_TRUE(editor.navigator->sharedMovies.isEmpty());
        // A failed export shows no alert here either, as the close goes straight on to the save
        // question.
        EXPECT_TRUE(editor.navigator->alerts.isEmpty());
        EXPECT_EQ(editor.navigator->questions, 1) << "the close asks to save, once";
        answerAndSave(editor, Answer::no);
        // No to the save question still lets the window close: the copy is discarded and the close
        // settles with true, once.
        EXPECT_EQ(settled, QList<bool>{true});
        EXPECT_EQ(controller.leaving(), EditController::Leaving::left);
    }
}

}  // namespace
