// The editor's answers to the media panels, over fakes: stickers, sticker animations and their
// speed, backgrounds, the music trim and the duration panel.

#include <gtest/gtest.h>

#include <QFile>

#include "EditorFakes.h"
#include "EditorTestSupport.h"
#include "MediaTestSupport.h"
#include "lumvik/editor/imports/ImportRules.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Calls the EditController the way the media panels do and checks the project, the undo history
// and the calls counted by the fakes. Each test opens a project in a FakeEditor, selects a layer
// where one is needed and then calls a handler. Delayed work runs only when the test moves the
// fake scheduler on, so the counts of builds and saves are exact at each point. Tests that fill
// the project's arrays directly record the snapshot again before they act, so that undo and the
// step counts start from that state.
class MediaHandlers : public ModelFixture {
  protected:
    // Replaces any editor opened before. The controller belongs to the editor, so the pointer kept
    // here is good only as long as that editor.
    void open(ProjectPtr project) {
        editor = std::make_unique<FakeEditor>(std::move(project), false);
        editor->open();
        controller = editor->controller.get();
    }
    // Asks the controller each time instead of keeping a pointer. After an undo the tests fetch
    // the project and its layers again, since those held from before may no longer be the ones in
    // use.
    ProjectPtr project() const { return controller->project(); }

    std::unique_ptr<FakeEditor> editor;
    EditController* controller = nullptr;
};

TEST_F(MediaHandlers, AChosenStickerIsCopiedInAtThePlayheadAfterTheEvent) {
    open(projectWithBackgrounds({4, 6}));
    controller->seekPreview(4);
    // The seek leaves work posted on the scheduler. It has to run before the sticker is chosen, so
    // that the playhead stands at 4.
    editor->scheduler->runPosted();
    const MediaInfoPtr sticker = MediaInfo::initWithDictionary(stickerDictionary("s.mp4"));
    // Opening and seeking may already have built, so the test counts from here.
    const int builds = editor->builder->builds;

    StickerDelegate& delegate = *controller;
    delegate.stickerChosen(sticker);
    EXPECT_TRUE(project()->overlayArray.isEmpty()) << "queued after the caller's event";
    // Fake time: this runs the queued insertion and the rebuild that follows it, without a real
    // wait.
    editor->scheduler->advance(0.2);

    // Asserted, since first() must not be called on an empty list.
    ASSERT_EQ(project()->overlayArray.size(), 1);
    const MediaInfoPtr added = project()->overlayArray.first();
    EXPECT_NE(added, sticker) << "the picker's object is never inserted";
    EXPECT_EQ(added->mediaType, MediaType::sticker);
    EXPECT_DOUBLE_EQ(added->atTime, 4);
    // The backgrounds last 4 + 6 = 10 s, and the sticker fills what is left after the playhead at
    // 4.
    EXPECT_DOUBLE_EQ(added->duration, 6);
    // The sticker is a video file, and its sound is switched off in the inserted copy.
    EXPECT_TRUE(added->contents.first()->mute);
    // A layer has to be in layerList as well as in its own array.
    EXPECT_TRUE(project()->layerList.contains(added));
    EXPECT_EQ(editor->builder->builds, builds + 1);
    EXPECT_EQ(editor->store->saves, 1);
    EXPECT_TRUE(controller->undoEnabled());

    // Two taps, two stickers; one undo takes the last away.
    delegate.stickerChosen(sticker);
    editor->scheduler->advance(0.2);
    EXPECT_EQ(project()->overlayArray.size(), 2);
    controller->undoAction();
    EXPECT_EQ(controller->project()->overlayArray.size(), 1);
}

// The project is 6.5 s long and the playhead at 6.501, so no time is left after it. The sticker
// then starts at 0 and lasts the full 6.5 s, not zero or less.
TEST_F(MediaHandlers, AStickerAddedWithThePlayheadPastTheEndSpansTheWholeProject) {
    open(projectWithBackgrounds({4, 2.5}));
    controller->seekPreview(6.501);
    editor->scheduler->runPosted();
    static_cast<StickerDelegate&>(*controller)
        .stickerChosen(MediaInfo::initWithDictionary(stickerDictionary("s.mp4")));
    editor->scheduler->advance(0.2);
    ASSERT_EQ(project()->overlayArray.size(), 1);
    EXPECT_DOUBLE_EQ(project()->overlayArray.first()->atTime, 0);
    EXPECT_DOUBLE_EQ(project()->overlayArray.first()->duration, 6.5);
}

TEST_F(MediaHandlers, StickerAnimationCopiesTheTemplateOntoAShippedStickerOnly) {
    open(projectWithBackgrounds({5}));
    auto sticker = MediaInfo::initWithDictionary(stickerDictionary("s.mp4"));
    const MediaInfoPtr photo = overlay("a.png", 0, 5);
    auto background = project()->bgArray.first();
    auto text = TextInfo::initWithDictionary({});
    project()->overlayArray = {sticker, photo};
    project()->textArray = {text};
    // The arrays were filled directly, so the layer list and the snapshot are renewed by hand
    // before the history's steps are counted.
    project()->rebuildLayerList();
    project()->rerecordSnapshot();
    const StickerAnimManager catalogue = animationCatalogue({"sa.mp4"});
    const MediaInfoPtr templateLayer =
        catalogue.categories.first().templates.first()->overlayArray.first();
    const qsizetype steps = project()->projectHistory.size();

    controller->canvasSelectionChanged(sticker);
    controller->applyStickerAnimation(templateLayer);
    EXPECT_EQ(sticker->mediaType, MediaType::sticker);
    // Different pointers but equal content: the template is copied, so later changes to this
    // sticker cannot reach the catalogue or other stickers made from it.
    EXPECT_NE(sticker->transInfo, templateLayer->transInfo);
    EXPECT_DOUBLE_EQ(sticker->transInfo->duration, 2.5);
    EXPECT_NE(sticker->filterInfo, templateLayer->filterInfo);
    EXPECT_EQ(sticker->filterInfo->filterName, templateLayer->filterInfo->filterName);
    EXPECT_EQ(sticker->filterGroup.toDictionaries(), templateLayer->filterGroup.toDictionaries());
    EXPECT_EQ(editor->store->saves, 1);
    EXPECT_EQ(project()->projectHistory.size(), steps + 1);

    // Any other selection, or none, is left as it was: no write, no step. The user's own photo
    // and movie added through Media are stickers by kind, drawn as they are: the animation
    // would halve their size and key their dark parts away.
    const QList<BaseInfoPtr> others{photo,
                                    background,
                                    text,
                                    makeMediaLayer("mine.png", ContentType::photo, {0, 5}),
                                    makeMediaLayer("mine.mov", ContentType::video, {0, 5}),
                                    nullptr};
    // The null at the end of the list stands for no selection. It has no dictionary to compare, so
    // for it only the counts after the loop tell.
    for (const BaseInfoPtr& other : others) {
        const Dictionary before = other ? other->toDictionary() : Dictionary{};
        controller->canvasSelectionChanged(other);
        controller->applyStickerAnimation(templateLayer);
        if (other)
            EXPECT_TRUE(other->toDictionary() == before) << qPrintable(toString(other->mediaType));
    }
    EXPECT_EQ(photo->mediaType, MediaType::overlay);
    // The counts are the same as after the one real application, so none of the six other
    // selections wrote or recorded anything.
    EXPECT_EQ(editor->store->saves, 1);
    EXPECT_EQ(project()->projectHistory.size(), steps + 1);
}

TEST_F(MediaHandlers, AnimationSpeedChangesTheLayerAndWritesTheListAtMostEvery200ms) {
    open(projectWithBackgrounds({5}));
    const MediaInfoPtr photo = overlay("a.png", 0, 5);
    auto sticker = MediaInfo::initWithDictionary(stickerDictionary("s.mp4"));
    // Gives the sticker a filter, because for a sticker the speed is stored in the filter and not
    // in the transition as for a photo.
    sticker->setFilter(QStringLiteral("StickerAnimRightFilter"));
    auto text = TextInfo::initWithDictionary({});
    project()->overlayArray = {photo, sticker};
    project()->textArray = {text};
    project()->rerecordSnapshot();
    const qsizetype steps = project()->projectHistory.size();

    controller->canvasSelectionChanged(photo);
    // All four values come at the same fake instant. The layer takes each at once, but only the
    // first is saved and the rest wait.
    for (double value : {0.5, 0.8, 1.1, 1.4}) controller->animationSpeedChanged(value);
    EXPECT_DOUBLE_EQ(photo->transInfo->duration, 1.4);
    EXPECT_EQ(editor->store->saves, 1) << "the first value is written at once";
    editor->scheduler->advance(0.1);
    controller->animationSpeedChanged(1.6);
    EXPECT_EQ(editor->store->saves, 1);
    // The clock is now at 0.25 s. The waiting write fell due at 0.2 s, so 1.6, set at 0.1 s, went
    // out with the earlier values.
    editor->scheduler->advance(0.15);
    EXPECT_EQ(editor->store->saves, 2) << "the rest of the 200 ms in one write at its end";
    // Only 0.05 s after the last write, so this value waits until the release writes it.
    controller->animationSpeedChanged(1.8);
    EXPECT_EQ(project()->projectHistory.size(), steps) << "no undo step while the slider moves";
    controller->animationSpeedEnded();
    EXPECT_EQ(editor->store->saves, 3) << "the release writes what is left at once";
    EXPECT_EQ(project()->projectHistory.size(), steps + 1) << "and records one step";
    editor->scheduler->advance(0.5);
    // The release took over the waiting write, so no late save follows when the 200 ms are up.
    EXPECT_EQ(editor->store->saves, 3);

    controller->canvasSelectionChanged(sticker);
    controller->animationSpeedChanged(2);
    EXPECT_DOUBLE_EQ(sticker->filterInfo->duration, 2);
    // The duration is held in filterInfo and again in the filter group, and both have to change
    // together.
    EXPECT_DOUBLE_EQ(sticker->filterGroup.baseArray.first()->duration, 2);

    controller->canvasSelectionChanged(text);
    const Dictionary before = text->toDictionary();
    const int saves = editor->store->saves;
    // Lets the 200 ms after the sticker's write run out, so that the next change is written at
    // once and can be counted.
    editor->scheduler->advance(0.5);
    controller->animationSpeedChanged(3);
    // A text layer is not changed by this handler.
    EXPECT_EQ(text->toDictionary(), before);
    EXPECT_EQ(editor->store->saves, saves + 1) << "written also when nothing changed";
    EXPECT_EQ(project()->projectHistory.size(), steps + 1) << "no step before a release";
}

TEST_F(MediaHandlers, AddModeAppendsABackgroundAndClosesThePanel) {
    open(projectWithBackgrounds({5}));
    writeImage(resource("bg1.jpg"), 8, 8);
    const int reloads = editor->parts->timelineReloads;
    // The last argument chooses the mode: true appends a new background, false replaces the
    // selected one's content.
    controller->backgroundChosen(ContentType::photo, "bg1.jpg", true);
    ASSERT_EQ(project()->bgArray.size(), 2);
    EXPECT_EQ(project()->bgArray.last()->contents.first()->fileName, QStringLiteral("bg1.jpg"));
    // The new background starts where the first one, 5 s long, ends.
    EXPECT_DOUBLE_EQ(project()->bgArray.last()->atTime, 5);
    ASSERT_FALSE(editor->parts->panels.empty());
    EXPECT_TRUE(editor->parts->panels.back().isNone()) << "the panel closes";
    EXPECT_EQ(editor->parts->timelineReloads, reloads + 1);
    EXPECT_EQ(editor->store->saves, 1);
    EXPECT_TRUE(controller->undoEnabled());
}

TEST_F(MediaHandlers, ReplaceModeSwapsTheFirstContentAndKeepsTheOldFileForUndo) {
    writeImage(document("old.jpg"), 8, 8);
    writeImage(document("second.jpg"), 8, 8);
    open(projectWithBackgrounds({5}, {"old.jpg"}));
    const MediaInfoPtr background = project()->bgArray.first();
    const ContentInfoPtr second = background->addContent(ContentType::photo, "second.jpg");
    // The second content is selected on purpose, to show that the replacement goes to the first
    // one all the same.
    controller->timelineItemSelected(background, second);
    // Counted after the selection, which may itself have asked for a panel.
    const size_t requests = editor->parts->panels.size();

    controller->backgroundChosen(ContentType::photo, "new.jpg", false);
    EXPECT_EQ(background->contents.first()->fileName, QStringLiteral("new.jpg"));
    EXPECT_EQ(second->fileName, QStringLiteral("second.jpg"))
        << "the first content, not the selected";
    // The old file has to survive the replacement, since undo brings back a layer that names it.
    EXPECT_TRUE(QFile::exists(document("old.jpg"))) << "the history's clean-up deletes it later";
    EXPECT_EQ(editor->parts->panels.size(), requests) << "replace mode stays open";
    EXPECT_EQ(editor->store->saves, 1);
    controller->undoAction();
    EXPECT_EQ(controller->project()->bgArray.first()->contents.first()->fileName,
              QStringLiteral("old.jpg"));

    // Without a background selected on the timeline nothing changes, but it still saves and
    // records.
    const qsizetype steps = controller->project()->projectHistory.size();
    controller->backgroundChosen(ContentType::photo, "other.jpg", false);
    EXPECT_EQ(controller->project()->bgArray.first()->contents.first()->fileName,
              QStringLiteral("old.jpg"));
    EXPECT_EQ(editor->store->saves, 2);
    EXPECT_EQ(controller->project()->projectHistory.size(), steps);  // the redo tail went
}

TEST_F(MediaHandlers, TheAddItemOpensThePickerForABackground) {
    open(projectWithBackgrounds({5}));
    static_cast<BgViewDelegate&>(*controller).addBackgroundFromLibrary();
    // Asserted before back() is called, and exactly one picker must have been opened.
    ASSERT_EQ(editor->parts->pickers.size(), 1u);
    EXPECT_EQ(editor->parts->pickers.back(), ToolType::bg);
    // The controller keeps the type, so a pick that comes back later can be matched to a
    // background.
    EXPECT_EQ(controller->pickType(), ToolType::bg);
}

TEST_F(MediaHandlers, MusicTrimSetsTheTimelineMusicAndRebuildsAsOneStepPerChange) {
    open(projectWithBackgrounds({5}));
    const MusicInfoPtr music = project()->addMusic("song.m4a");
    project()->rerecordSnapshot();
    // Music in the project is not enough: until it is selected on the timeline, a trim report
    // changes nothing.
    controller->musicTrimChanged(3);  // nothing selected
    EXPECT_DOUBLE_EQ(music->trimStart, 0);

    controller->timelineItemSelected(music, nullptr);
    // Lets work started by the selection finish, so that it is not counted as a rebuild for the
    // trim.
    editor->scheduler->advance(0.2);
    const int builds = editor->builder->builds;
    struct Case {
        double value, stored;
        qsizetype steps;  // in the history afterwards
    };
    // A report that leaves the trim where it was is no step.
    for (const Case c : {Case{7.5, 7.5, 2}, Case{-2, 0, 3}, Case{NAN, 0, 3}, Case{0, 0, 3}}) {
        controller->musicTrimChanged(c.value);
        EXPECT_DOUBLE_EQ(music->trimStart, c.stored) << c.value;
        EXPECT_EQ(project()->projectHistory.size(), c.steps) << c.value;
    }
    editor->scheduler->advance(0.2);
    // Only more than before, not one per change, because changes made close together may share a
    // rebuild.
    EXPECT_GT(editor->builder->builds, builds);
    // Unlike the sticker and background handlers, a trim change does not save the project list.
    EXPECT_EQ(editor->store->saves, 0);

    // With a background selected instead, the report is ignored and the trim stays at 0.
    controller->timelineItemSelected(project()->bgArray.first(), nullptr);
    controller->musicTrimChanged(1);
    EXPECT_DOUBLE_EQ(music->trimStart, 0);
}

TEST_F(MediaHandlers, DurationPanelSelectsOnTheCanvasAndRebuilds) {
    open(projectWithBackgrounds({5}));
    const MediaInfoPtr photo = overlay("a.png", 0, 5);
    project()->overlayArray.append(photo);
    // Makes the photo with its 5 s part of the recorded state, which is what the undo below goes
    // back to.
    project()->rerecordSnapshot();
    DurationViewDelegate& delegate = *controller;
    delegate.layerPinSelected(photo);
    EXPECT_EQ(controller->selectedLayer(), photo);
    EXPECT_EQ(editor->parts->canvasLayer, photo);
    const int builds = editor->builder->builds;
    // The panel writes to the shared layer itself, and the handler called next only rebuilds and
    // records what it finds there.
    photo->duration = 3;  // as the panel's handle writes it before its release
    delegate.layerTimingChanged();
    editor->scheduler->advance(0.2);
    EXPECT_EQ(editor->builder->builds, builds + 1);
    EXPECT_TRUE(controller->undoEnabled()) << "the release is one undo step";
    controller->undoAction();
    // Read from the project again, not from photo, which may no longer be the layer in use after
    // the undo.
    EXPECT_DOUBLE_EQ(project()->overlayArray.first()->duration, 5);

    // A pin of the other view selects on the timeline, while layerPinSelected above selects on the
    // canvas.
    controller->pinRootSelected(photo);
    EXPECT_EQ(controller->timelineLayer(), photo);
    EXPECT_EQ(editor->parts->timelineLayer, photo);
}

}  // namespace
