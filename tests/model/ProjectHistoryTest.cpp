/*
 * Checks the undo history of a project and the deletion of media files that depends on it. Edits
 * change the project directly and commitSnapshot stores its dictionary form in projectHistory,
 * with historyIndex marking the present position; undo and redo move that position and restore the
 * form found there. Files are not deleted while editing, since a snapshot may still name them. On
 * leaving, cleanHistoryFiles removes what the present state no longer needs and resetHistory then
 * starts again from that state, so the two must run in this order.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "lumvik/model/Project.h"

using namespace lumvik;
using lumvik::testing::ModelFixture;

namespace {

class ProjectHistoryTest : public ModelFixture {
  protected:
    // A project with one background showing the documents photo "base.png".
    ProjectPtr makeProject() {
        writeImage(document("base.png"), 8, 8);
        return Project::initWithDictionary(
            {{"bgArray",
              DictionaryList{QVariantMap{
                  {"mediaType", "bg"},
                  {"contents", DictionaryList{QVariantMap{{"contentType", "photo"},
                                                          {"fileName", "base.png"}}}}}}}});
    }
    // Adds an overlay with a photo that really exists in the documents. The layer is appended
    // straight to overlayArray, so layerList has to be rebuilt by hand, and no snapshot is taken:
    // the caller commits when the test needs one.
    MediaInfoPtr addOverlay(Project& project, const QString& file) {
        writeImage(document(file), 8, 8);
        auto layer = MediaInfo::initWithDictionary({{"mediaType", "overlay"}});
        layer->setContent(ContentType::photo, file);
        project.overlayArray.append(layer);
        project.rebuildLayerList();
        return layer;
    }
    // The clean-up comes first because it needs the old snapshots to find the file names;
    // resetHistory throws those snapshots away.
    void leave(Project& project) {
        project.cleanHistoryFiles();
        project.resetHistory();
    }
    bool exists(const QString& name) const { return QFile::exists(document(name)); }
};

}  // namespace

TEST_F(ProjectHistoryTest, UndoAndRedoRestoreSnapshotsWithoutChangingTheHistory) {
    auto project = makeProject();
    EXPECT_FALSE(project->canUndo());
    EXPECT_FALSE(project->canRedo());
    // Reading the project already stored ratio 0 at index 0, so these two commits put ratio 1 at
    // index 1 and ratio 2 at index 2.
    project->ratioIndex = 1;
    project->commitSnapshot();
    project->ratioIndex = 2;
    project->commitSnapshot();
    EXPECT_EQ(project->historyIndex, 2);

    // A copy by value, to prove later that moving through the history rewrites none of it.
    const auto history = project->projectHistory;
    EXPECT_TRUE(project->undo());
    EXPECT_EQ(project->ratioIndex, 1);
    EXPECT_TRUE(project->undo());
    EXPECT_EQ(project->ratioIndex, 0);
    // At index 0 there is nothing older: undo reports false and the position stays.
    EXPECT_FALSE(project->undo());
    EXPECT_EQ(project->historyIndex, 0);
    EXPECT_TRUE(project->redo());
    EXPECT_EQ(project->ratioIndex, 1);
    EXPECT_EQ(project->projectHistory, history);

    // Restoring by hand leaves the history alone too.
    project->fromDictionary(project->projectHistory[2]);
    // The redo above left the position at 1, and loading snapshot 2 directly does not move it.
    EXPECT_EQ(project->historyIndex, 1);
    EXPECT_EQ(project->projectHistory, history);
}

TEST_F(ProjectHistoryTest, EditAfterUndoDropsTheUndoneStates) {
    auto project = makeProject();
    // The history now holds ratios 0, 1, 2 and 3 with the position at 3, so two undos lead to
    // index 1.
    for (int i = 1; i <= 3; ++i) {
        project->ratioIndex = i;
        project->commitSnapshot();
    }
    project->undo();
    project->undo();  // back at ratio 1
    project->ratioIndex = 7;
    project->commitSnapshot();
    // Ratios 2 and 3 were cut off before 7 was appended, which leaves 0, 1 and 7 with the position
    // on the last.
    ASSERT_EQ(project->projectHistory.size(), 3);
    EXPECT_EQ(project->historyIndex, 2);
    EXPECT_FALSE(project->canRedo());
    project->undo();
    EXPECT_EQ(project->ratioIndex, 1);  // never the undone 2 or 3
    project->undo();
    EXPECT_EQ(project->ratioIndex, 0);
}

TEST_F(ProjectHistoryTest, CleanUpKeepsWhatThePresentStateNames) {
    auto project = makeProject();
    addOverlay(*project, "kept.png");
    for (int i = 0; i < 3; ++i) project->commitSnapshot();
    leave(*project);
    EXPECT_TRUE(exists("kept.png"));
    EXPECT_TRUE(exists("base.png"));
    // After leaving, one snapshot remains and it equals the present state.
    EXPECT_EQ(project->projectHistory, QList<Dictionary>{project->toDictionary()});
    EXPECT_EQ(project->historyIndex, 0);
}

TEST_F(ProjectHistoryTest, RemovedLayerFileGoesOnlyAtCleanUp) {
    auto project = makeProject();
    auto overlay = addOverlay(*project, "c.png");
    project->commitSnapshot();
    project->removeLayer(overlay);
    project->commitSnapshot();
    EXPECT_TRUE(exists("c.png"));  // undo can still bring it back
    project->undo();
    EXPECT_EQ(project->overlayArray.size(), 1);
    // Redo makes the state without the overlay the present one again; if the test left right after
    // the undo, c.png would still be in use and would be kept.
    project->redo();
    leave(*project);
    EXPECT_FALSE(exists("c.png"));
    EXPECT_TRUE(exists("base.png"));
}

TEST_F(ProjectHistoryTest, UndoneBackgroundFileIsDeletedOnLeaving) {
    auto project = makeProject();
    writeImage(document("b.png"), 8, 8);
    project->appendBackground(ContentType::photo, "b.png");
    project->commitSnapshot();
    // The name b.png now stands only in the snapshot ahead of the position, so the clean-up must
    // look at undone states too.
    project->undo();
    leave(*project);
    EXPECT_FALSE(exists("b.png"));
}

TEST_F(ProjectHistoryTest, FilesOfDroppedBranchesAreStillCleanedUp) {
    auto project = makeProject();
    writeImage(document("b.png"), 8, 8);
    project->appendBackground(ContentType::photo, "b.png");
    project->commitSnapshot();
    project->undo();
    project->ratioIndex = 3;
    project->commitSnapshot();  // drops the snapshot that named b.png
    // No snapshot names b.png any more, so the project has to remember names from dropped
    // snapshots apart from projectHistory.
    leave(*project);
    EXPECT_FALSE(exists("b.png"));
}

TEST_F(ProjectHistoryTest, ReplacedAndEmptiedContentsAreCleanedUpNotDeletedAtOnce) {
    auto project = makeProject();
    auto overlay = addOverlay(*project, "old.png");
    project->commitSnapshot();
    writeImage(document("new.png"), 8, 8);
    overlay->contents[0]->replaceFile(ContentType::photo, "new.png");
    EXPECT_TRUE(exists("old.png"));
    project->commitSnapshot();

    // Emptying the only content records no snapshot; its file must still go in the end.
    overlay->removeContent(overlay->contents[0]);
    // The file outlives its removal from the layer, although no snapshot follows.
    EXPECT_TRUE(exists("new.png"));
    leave(*project);
    EXPECT_FALSE(exists("old.png"));
    EXPECT_FALSE(exists("new.png"));
}

TEST_F(ProjectHistoryTest, FilesNamedByOtherProjectsOrResourcesStay) {
    auto project = makeProject();
    auto overlay = addOverlay(*project, "shared.png");
    writeFile(resource("shipped.png"));
    overlay->addContent(ContentType::photo, "shipped.png");
    project->commitSnapshot();
    project->removeLayer(overlay);
    project->commitSnapshot();
    // The same name twice among the snapshots is deleted once, without complaint.
    project->cleanHistoryFiles({"shared.png"});
    // Neither name is in the present state. The photo shared.png survives because it was passed in
    // as used elsewhere, and shipped.png because it lies in the resources.
    project->resetHistory();
    EXPECT_TRUE(exists("shared.png"));
    EXPECT_TRUE(QFile::exists(resource("shipped.png")));
}

TEST_F(ProjectHistoryTest, SnapshotNamesFollowReaderDefaults) {
    auto contentsOf = [](const DictionaryList& contents) {
        return QVariantMap{{"contents", contents}};
    };
    const QVariantMap bg{{"mediaType", "bg"}};  // no contents: one "black.jpg"
    // The second content has no file name and must add nothing to the set.
    const QVariantMap overlay = contentsOf({QVariantMap{{"fileName", "a.mov"}}, QVariantMap{}});
    const QVariantMap music{{"contentFile", "s.m4a"}};
    const QVariantMap text =
        contentsOf({QVariantMap{{"fileName", "t.png"}}});  // texts name no files
    const Dictionary form = {{"bgArray", DictionaryList{bg}},
                             {"mediaArray", DictionaryList{overlay}},
                             {"musicArray", DictionaryList{music}},
                             {"textArray", DictionaryList{text}}};
    EXPECT_EQ(filesNamedBy(form), (QSet<QString>{"black.jpg", "a.mov", "s.m4a"}));
    // Names gathered from the raw dictionary must agree with those of a project built from it;
    // otherwise the clean-up could miss a file or delete one in use.
    EXPECT_EQ(filesNamedBy(form), Project::initWithDictionary(form)->namedFiles());
}

TEST_F(ProjectHistoryTest, TheStateIsRecordedUntilAnEditAndRerecordingTakesItInPlace) {
    auto project = makeProject();
    EXPECT_TRUE(project->isRecorded()) << "a project read has its own snapshot";
    // One third has no exact binary form, so its 64-bit and 32-bit values differ. That difference
    // is what the restore below runs into.
    project->bgArray.first()->transInfo->rotateZ = 1.0 / 3;
    EXPECT_FALSE(project->isRecorded());
    project->commitSnapshot();
    EXPECT_TRUE(project->isRecorded());

    // A restore reads the number at 32-bit precision: no longer the snapshot's own form until
    // the snapshot is rewritten in place, which neither adds a step nor moves the position.
    project->bgArray.first()->transInfo->rotateZ = 2;
    // The history now holds the state as read, the one with a third and the one with 2; undo goes
    // back to index 1.
    project->commitSnapshot();
    ASSERT_TRUE(project->undo());
    EXPECT_FALSE(project->isRecorded());
    project->rerecordSnapshot();
    EXPECT_TRUE(project->isRecorded());
    EXPECT_EQ(project->projectHistory.size(), 3);
    EXPECT_EQ(project->historyIndex, 1);
    EXPECT_FLOAT_EQ(project->bgArray.first()->transInfo->rotateZ, 1.0f / 3);

    // A position outside the history (a preset's) is never recorded and rewrites nothing.
    project->projectHistory.clear();
    // The position is still 1 while the list is empty, so it must be checked against the size
    // before a snapshot is looked up.
    EXPECT_FALSE(project->isRecorded());
    project->rerecordSnapshot();
    EXPECT_TRUE(project->projectHistory.isEmpty());
}
