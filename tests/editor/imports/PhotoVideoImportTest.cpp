// Photos and videos picked in the embedded picker, as the editor imports them by pickType: a new
// layer, a background or the selected content; the picker's opening; and every failure path,
// each of which dismisses the HUD and leaves no layer naming an unwritten file.

#include <gtest/gtest.h>

#include <QImageReader>

#include "EditorTestSupport.h"
#include "ImportFakes.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// The type and subtypes are what set one asset apart from another here, since the identifier is
// the same for all of them. What an import then reads is decided by the fake media set up in the
// test, not by this path.
platform::photos::AssetPtr libraryAsset(platform::photos::MediaType type, uint32_t subtypes = 0) {
    auto asset = std::make_shared<platform::photos::Asset>();
    asset->localIdentifier = QStringLiteral("/pictures/x");
    asset->mediaType = type;
    asset->mediaSubtypes = subtypes;
    return asset;
}

// Both are shared by the tests and stay const, so no test can alter what another one picks.
const VXPHAsset photo(libraryAsset(platform::photos::MediaType::image));
const VXPHAsset video(libraryAsset(platform::photos::MediaType::video));

// The fill is needed because a QImage built from a size starts with undefined pixels.
QImage picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// Gives the tests one shared way to drive a whole import from the pick to its end. Tests that
// check the steps in between drive the delegate and the scheduler themselves.
class PhotoVideoImport : public ModelFixture {
  protected:
    // Picks asset and waits until the HUD the import showed is gone.
    static void pickAndWait(ImportEditor& editor, const VXPHAsset& asset) {
        // The pick enters through the delegate, as it would from the picker itself, so the tests
        // call openPhotoPicker first; that also sets the pickType which decides where the asset
        // goes.
        editor.picker->delegate->didSelectAsset(asset);
        // The scheduler is a fake clock, so the import's 0.2 s delay passes only when it is
        // advanced. Without this step the reading would not start.
        editor.scheduler->advance(0.2);
        // The rest of the work is waited for in real time, as the fake clock does not drive it. A
        // fatal failure here returns from this helper only, and the calling test goes on to its
        // own checks.
        ASSERT_TRUE(waitFor([&] { return !editor.hud->visible; }));
        // A second step of the clock runs what was scheduled while the import finished, so that
        // the caller checks a settled editor.
        editor.scheduler->advance(0.2);
    }
};

TEST_F(PhotoVideoImport, ThePickerOpensOnceConfiguredAndLaterToolsOnlyChangeItsUse) {
    ImportEditor editor(projectWithBackgrounds({5}));
    EditController& controller = editor.open();
    controller.openPhotoPicker(ToolType::sticker);
    // Checked against the second call below: opening again for another tool must leave this count
    // at 1.
    EXPECT_EQ(editor.picker->opened, 1);
    EXPECT_EQ(editor.parts->tools.back(), ToolType::picker);
    const VXPhotosPickerConfigure& configure = editor.picker->lastConfigure;
    EXPECT_FALSE(configure.usedCameraButton);
    EXPECT_FALSE(configure.allowedLivePhotos);
    EXPECT_EQ(configure.numberOfColumn, 4);
    EXPECT_TRUE(configure.singleSelectedMode);
    EXPECT_EQ(editor.picker->delegate, &controller.pickerDelegate());

    // Taken after the first opening, so that the second one can be shown to add no tool change.
    // Only pickType may differ afterwards, which is what redirects the next pick.
    const size_t tools = editor.parts->tools.size();
    controller.openPhotoPicker(ToolType::mask_photo);
    EXPECT_EQ(editor.picker->opened, 1);
    EXPECT_EQ(editor.parts->tools.size(), tools);
    EXPECT_EQ(controller.pickType(), ToolType::mask_photo);

    // Reaching the limit is reported to the user as an alert and does not close the picker, so the
    // dismissal below is a separate step.
    editor.picker->selectionLimit();
    ASSERT_EQ(editor.dialogs->alerts.size(), 1u);
    EXPECT_EQ(editor.dialogs->alerts.back().second, QStringLiteral("لا يمكن اختيار المزيد"));
    editor.picker->delegate->didDismiss();
    EXPECT_EQ(editor.parts->tools.back(), ToolType::none);
}

TEST_F(PhotoVideoImport, MediaThenAPhotoAddsAHalfScaleStickerLayerToTheEnd) {
    ImportEditor editor(projectWithBackgrounds({10}));
    EditController& controller = editor.open();
    // The playhead's time becomes the new layer's start, so it is moved off zero to make that
    // visible.
    controller.seekPreview(4);
    controller.openPhotoPicker(ToolType::sticker);
    editor.media->localImage = picture(4000, 3000);
    // Baselines taken just before the pick, so that the opening and the seek do not count as
    // effects of the import.
    const qsizetype snapshots = controller.project()->projectHistory.size();
    const int builds = editor.builder->builds;

    // The steps of pickAndWait are written out here because the state between them matters: the
    // HUD must show at once, while the reading waits for the clock.
    editor.picker->delegate->didSelectAsset(photo);
    EXPECT_TRUE(editor.hud->visible);
    EXPECT_EQ(editor.media->localReads, 0) << "the picture is read 0.2 s later";
    editor.scheduler->advance(0.2);
    EXPECT_EQ(editor.media->localReads, 1);
    ASSERT_TRUE(waitFor([&] { return !editor.hud->visible; }));
    editor.scheduler->advance(0.2);

    ASSERT_EQ(controller.project()->overlayArray.size(), 1);
    const MediaInfoPtr layer = controller.project()->overlayArray.first();
    EXPECT_EQ(layer->mediaType, MediaType::sticker);
    EXPECT_DOUBLE_EQ(layer->atTime, 4);
    // The layer runs from the playhead to the project's end: 10 s of background less the start at
    // 4 s leaves 6 s.
    EXPECT_DOUBLE_EQ(layer->duration, 6);
    EXPECT_DOUBLE_EQ(layer->transInfo->scale, 0.5);
    ASSERT_EQ(layer->filterGroup.baseArray.size(), 1);
    EXPECT_EQ(layer->filterGroup.baseArray.first()->filterName, "StickerNormalFilter");
    ASSERT_EQ(layer->contents.size(), 1);
    EXPECT_EQ(layer->contents.first()->contentType, ContentType::photo);
    const QString file = layer->contents.first()->fileName;
    EXPECT_TRUE(file.endsWith(".png"));
    // The stored file is smaller than the picked one: the longer side goes from 4000 to 1080, and
    // the shorter follows as 3000 * 1080 / 4000 = 810. The size is read from the file on disk, so
    // this also proves that it was written.
    EXPECT_EQ(QImageReader(document(file)).size(), QSize(1080, 810));
    // The layer must be in the stacking list as well as in overlayArray.
    EXPECT_TRUE(controller.project()->layerList.contains(layer));
    EXPECT_EQ(editor.parts->timelineLayer, layer);
    EXPECT_EQ(editor.store->saves, 1);
    EXPECT_EQ(controller.project()->projectHistory.size(), snapshots + 1);
    // Only an increase is required, since the number of rebuilds an import takes is not part of
    // this rule.
    EXPECT_GT(editor.builder->builds, builds);
}

TEST_F(PhotoVideoImport, ReplacePointsTheSelectedContentAtTheMovieAsOneUndoStep) {
    writeImage(document("old.png"), 8, 8);
    // The import needs a movie it can really read, so one is made on disk outside the documents
    // folder.
    ASSERT_TRUE(makeMovie(root.filePath("picked.mp4"), 1, false));
    ProjectPtr project = projectWithBackgrounds({5});
    project->overlayArray.append(overlay("old.png", 0, 5));
    project->rebuildLayerList();
    // The overlay was added by hand, so the history is restarted with it inside. The undo below
    // then has a state naming old.png to return to.
    project->resetHistory();
    ImportEditor editor(project);
    EditController& controller = editor.open();
    const MediaInfoPtr layer = project->overlayArray.first();
    controller.canvasSelectionChanged(layer);
    // A photo content offers no trimming. The same check turns true after the import, which shows
    // that the tools follow the content's new type without another selection.
    EXPECT_FALSE(controller.toolTitles().contains("Trim"));
    controller.openPhotoPicker(ToolType::mask_photo);
    editor.media->videoSource = root.filePath("picked.mp4");
    const qsizetype snapshots = project->projectHistory.size();

    pickAndWait(editor, video);
    EXPECT_TRUE(controller.toolTitles().contains("Trim")) << "the movie's tools, unselected";
    EXPECT_EQ(controller.toolKind(), ToolType::mask_video);
    EXPECT_EQ(editor.parts->tools.back(), ToolType::picker) << "the picker stays open";
    const ContentInfoPtr content = layer->selContentInfo;
    EXPECT_EQ(content->contentType, ContentType::video);
    EXPECT_TRUE(content->fileName.endsWith(".mov"));
    EXPECT_TRUE(QFile::exists(document(content->fileName)));
    // Replacing records a snapshot but saves nothing, unlike adding a layer, which does both.
    EXPECT_EQ(project->projectHistory.size(), snapshots + 1);
    EXPECT_EQ(editor.store->saves, 0);
    EXPECT_TRUE(QFile::exists(document("old.png"))) << "the history clean-up removes it later";
    EXPECT_EQ(editor.parts->timelineLayer, layer);

    // The name is copied before the undo so that the redo can be compared with the very file the
    // import wrote.
    const QString movie = content->fileName;
    controller.undoAction();
    // The content is looked up through the project again, not through the pointers held above, so
    // the check stays valid even if an undo puts other objects in place.
    EXPECT_EQ(project->overlayArray.first()->contents.first()->fileName, "old.png");
    controller.redoAction();
    EXPECT_EQ(project->overlayArray.first()->contents.first()->fileName, movie);
}

// The same tool and the same photo give two outcomes, depending on the last timeline call before
// the picker opens: the add button leads to a second background, a selected item to a new file in
// that item.
TEST_F(PhotoVideoImport, ABackgroundIsAddedOrReplacedByTheAddFlag) {
    ImportEditor editor(projectWithBackgrounds({5}, {"bg.png"}));
    EditController& controller = editor.open();
    editor.media->localImage = picture(200, 100);
    controller.addBackgroundItem();  // the timeline's add button: add mode
    controller.openPhotoPicker(ToolType::bg);
    pickAndWait(editor, photo);
    ASSERT_EQ(controller.project()->bgArray.size(), 2);
    const QString added = controller.project()->bgArray.last()->contents.first()->fileName;
    EXPECT_TRUE(added.endsWith(".png"));
    EXPECT_EQ(editor.picker->closed, 1);
    EXPECT_EQ(editor.store->saves, 1);

    const MediaInfoPtr first = controller.project()->bgArray.first();
    controller.timelineItemSelected(first, first->contents.first());  // replace mode
    controller.openPhotoPicker(ToolType::bg);
    pickAndWait(editor, photo);
    // The count stays at 2, so the second import changed the first background in place and
    // appended nothing.
    ASSERT_EQ(controller.project()->bgArray.size(), 2);
    EXPECT_NE(first->contents.first()->fileName, "bg.png");
    EXPECT_TRUE(first->contents.first()->fileName.endsWith(".png"));
    EXPECT_EQ(editor.store->saves, 2);
}

TEST_F(PhotoVideoImport, ALivePhotoIsIgnored) {
    ImportEditor editor(projectWithBackgrounds({5}));
    EditController& controller = editor.open();
    controller.openPhotoPicker(ToolType::sticker);
    editor.picker->delegate->didSelectAsset(VXPHAsset(libraryAsset(
        platform::photos::MediaType::image, platform::photos::MediaSubtype::photoLive)));
    // No HUD message at all means that the pick was turned away before the import began, not that
    // it failed partway.
    EXPECT_TRUE(editor.hud->messages.isEmpty());
    // Goes well past the 0.2 s delay, so that a read which was merely postponed would be caught.
    editor.scheduler->advance(1);
    EXPECT_EQ(editor.media->localReads, 0);
}

// Each failure: the HUD goes, nothing names a new file, no snapshot is recorded.
TEST_F(PhotoVideoImport, EveryFailureDismissesTheHudAndAddsNothing) {
    // One failing import: arrange prepares the fakes after the picker has opened, and alert says
    // whether the user is told of the failure.
    struct Case {
        const char* what;
        std::function<void(ImportEditor&)> arrange;
        VXPHAsset asset;
        bool alert;
    };
    // The first two cases fail because the fake media has been given no movie or picture. A pick
    // without a library object ends silently. The last has a picture, but bringing its height from
    // 5000 to 1080 leaves a width of 1080 / 5000 = 0.216 pixels, which is no whole pixel.
    const std::vector<Case> cases = {
        {"video export fails", [](ImportEditor&) {}, video, true},
        {"no picture anywhere", [](ImportEditor&) {}, photo, true},
        {"no library object", [](ImportEditor&) {}, VXPHAsset(), false},
        {"a picture too thin to scale",
         [](ImportEditor& e) { e.media->localImage = picture(1, 5000); }, photo, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own editor, so the counts of alerts and snapshots start afresh.
        ImportEditor editor(projectWithBackgrounds({5}));
        EditController& controller = editor.open();
        controller.openPhotoPicker(ToolType::sticker);
        c.arrange(editor);
        const qsizetype snapshots = controller.project()->projectHistory.size();
        pickAndWait(editor, c.asset);
        EXPECT_FALSE(editor.hud->visible);
        EXPECT_TRUE(controller.project()->overlayArray.isEmpty());
        EXPECT_EQ(controller.project()->projectHistory.size(), snapshots);
        EXPECT_EQ(editor.dialogs->alerts.size(), c.alert ? 1u : 0u);
        // Hidden files are listed too, so a partly written file whose name begins with a dot would
        // also fail the check.
        EXPECT_TRUE(QDir(documents()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(PhotoVideoImport, APhotoThatCannotBeWrittenAbortsTheImport) {
    ImportEditor editor(projectWithBackgrounds({5}));
    EditController& controller = editor.open();
    controller.openPhotoPicker(ToolType::sticker);
    // The picture itself is valid, so the import gets past reading and scaling and fails only when
    // it writes.
    editor.media->localImage = picture(300, 200);
    // The documents folder is a file now: nothing can be written in it.
    QDir(documents()).removeRecursively();
    // Putting a file at the folder's path makes writing fail even for a user whom folder
    // permissions would not stop.
    writeFile(documents());
    pickAndWait(editor, photo);
    EXPECT_TRUE(controller.project()->overlayArray.isEmpty());
    ASSERT_EQ(editor.dialogs->alerts.size(), 1u);
    EXPECT_EQ(editor.dialogs->alerts.back().first, "Failed");
}

TEST_F(PhotoVideoImport, TrimWritesTheChosenRangeIntoTheSelectedContent) {
    ProjectPtr project = projectWithBackgrounds({5});
    project->overlayArray.append(overlay("clip.mp4", 0, 5));
    project->rebuildLayerList();
    ImportEditor editor(project);
    EditController& controller = editor.open();
    const ContentInfoPtr content = project->overlayArray.first()->selContentInfo;
    // Values other than the defaults show that the trim dialog opens on the content's current
    // range.
    content->assetStart = 1.5;
    content->assetDuration = 3;

    controller.openTrim();
    EXPECT_EQ(editor.trim->presented, 0) << "nothing is selected on the canvas";
    controller.canvasSelectionChanged(project->overlayArray.first());
    controller.openTrim();
    ASSERT_EQ(editor.trim->presented, 1);
    EXPECT_DOUBLE_EQ(editor.trim->start, 1.5);
    EXPECT_DOUBLE_EQ(editor.trim->duration, 3);
    const int builds = editor.builder->builds;
    editor.trim->chosen(1.5, 3);  // done without a move still rebuilds
    // The rebuild is posted, not done inside the callback, so it is counted only after the posted
    // work has run.
    editor.scheduler->runPosted();
    EXPECT_EQ(editor.builder->builds, builds + 1);
    editor.trim->chosen(2, 4.25);
    EXPECT_DOUBLE_EQ(content->assetStart, 2);
    EXPECT_DOUBLE_EQ(content->assetDuration, 4.25);

    // The callback writes into whatever is selected when it is called. With the selection gone the
    // range 0 to 9 is dropped, and the start stays at 2.
    controller.canvasSelectionChanged(nullptr);
    editor.trim->chosen(0, 9);
    EXPECT_DOUBLE_EQ(content->assetStart, 2);
}

}  // namespace
