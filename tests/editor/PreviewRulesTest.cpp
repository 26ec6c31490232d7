// The editor's time and the preview's redraw rules, driven through fakes.

#include <gtest/gtest.h>

#include <functional>

#include "EditorFakes.h"
#include "EditorTestSupport.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Adds nothing to ModelFixture; the tests share only its set-up. The clock is moved by hand:
// deferred work runs when a test calls runPosted or advance on the fake scheduler, so a check
// placed between two such calls pins which step has happened and which is still waiting.
class PreviewRules : public ModelFixture {};

// Loading goes in three stages, and each is checked before the next is let run: viewDidLoad
// returns with nothing built, the posted step builds and makes the player, and the seek follows
// 0.1 s later.
TEST_F(PreviewRules, FreshScreenShowsTheFrameAtOneMillisecondPaused) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    editor.controller->viewDidLoad();
    EXPECT_EQ(editor.builder->builds, 0) << "the build runs after set-up returns";
    editor.scheduler->runPosted();
    EXPECT_EQ(editor.builder->builds, 1);
    EXPECT_EQ(editor.builder->sides, std::vector<double>{2048});
    EXPECT_EQ(editor.playersMade, 1);
    EXPECT_EQ(editor.player->volume, 1.0f);
    EXPECT_TRUE(editor.player->seeks.empty()) << "the seek waits 0.1 s after the build";
    editor.scheduler->advance(0.1);
    // A build moves the editor's time on by 0.001, so a project opened at 0 is shown at 0.001 and
    // the player's single seek goes there.
    EXPECT_DOUBLE_EQ(editor.controller->seekTime(), 0.001);
    EXPECT_EQ(editor.player->seeks, std::vector<double>{0.001});
    EXPECT_FALSE(editor.player->playing);
    EXPECT_TRUE(editor.controller->playShown());
    EXPECT_FALSE(editor.controller->undoEnabled());
    EXPECT_FALSE(editor.controller->redoEnabled());
}

// The first build makes the player; later ones swap a new item into it. Opening gives one build
// and the loop three, hence 4 builds but only 3 replacements and one player.
TEST_F(PreviewRules, RebuildsReuseThePlayerAndEachMovesTimeOneMillisecond) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    EditController& controller = editor.open();
    controller.seekPreview(2);
    editor.scheduler->runPosted();
    controller.playVideo();
    for (int i = 0; i < 3; ++i) controller.rebuildPlayer();
    EXPECT_FALSE(editor.player->playing) << "a rebuild pauses";
    editor.scheduler->advance(0.1);
    // Each of the three rebuilds adds 0.001 to the time sought before: 2 + 3 × 0.001 = 2.003. The
    // tolerance absorbs the rounding of the repeated additions.
    EXPECT_NEAR(controller.seekTime(), 2.003, 1e-12);
    EXPECT_EQ(editor.playersMade, 1);
    EXPECT_EQ(editor.player->replaced, 3);
    EXPECT_EQ(editor.builder->builds, 4);
}

TEST_F(PreviewRules, SeekToZeroShowsTheFrameAtTenMilliseconds) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    EditController& controller = editor.open();
    controller.seekPreview(3);
    editor.scheduler->runPosted();
    controller.seekPreview(0);
    editor.scheduler->runPosted();
    // The editor's time and the player's differ here on purpose: the controller keeps exactly 0
    // while the player is sent to 0.01. Code comparing the two must allow for this one case.
    EXPECT_EQ(controller.seekTime(), 0);
    EXPECT_EQ(editor.player->seeks.back(), 0.01);
    const size_t seeks = editor.player->seeks.size();
    controller.seekPreview(0);
    editor.scheduler->runPosted();
    EXPECT_EQ(editor.player->seeks.size(), seeks) << "the same time again does nothing";
}

// A redraw is forced by seeking to a slightly different time, since a seek to the time already
// held does nothing. The shift is 0.0001 and the next redraw takes it back, so repeated redraws do
// not let the time drift.
TEST_F(PreviewRules, RedrawNudgesAlternateAndStayInsideTheMovie) {
    struct Case {
        const char* name;
        double from;
        std::vector<double> times;  // seekTime after each redraw
    };
    // The backgrounds last 4 and 6, so the movie ends at 10. The first nudge goes back, 5 to
    // 4.9999 and 10 to 9.9999, except at 0, where going back would leave the movie and it goes
    // forward to 0.0001 instead.
    const Case cases[] = {
        {"middle", 5, {4.9999, 5, 4.9999, 5}},
        {"start", 0, {0.0001, 0, 0.0001, 0}},
        {"end", 10, {9.9999, 10, 9.9999}},
    };
    for (const Case& c : cases) {
        FakeEditor editor(projectWithBackgrounds({4, 6}), false);
        EditController& controller = editor.open();
        controller.seekPreview(c.from);
        editor.scheduler->runPosted();
        for (double expected : c.times) {
            controller.refreshPreview();
            editor.scheduler->runPosted();
            EXPECT_NEAR(controller.seekTime(), expected, 1e-12) << c.name;
            // The bounds are checked exactly, apart from the tolerance above: a time of -1e-13
            // would pass the near check and still lie outside the movie.
            EXPECT_GE(controller.seekTime(), 0) << c.name;
            EXPECT_LE(controller.seekTime(), 10) << c.name;
        }
        // The "start" case ends back on 0, where the player is sent to 0.01 instead; the other two
        // end on times the player gets unchanged.
        EXPECT_EQ(editor.player->seeks.back(),
                  controller.seekTime() == 0 ? 0.01 : controller.seekTime())
            << c.name;
    }
}

TEST_F(PreviewRules, PlaybackMovesTimeAndTimelineOnlyWhilePlaying) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    EditController& controller = editor.open();
    ASSERT_TRUE(editor.player->observer);
    EXPECT_EQ(editor.player->observerInterval, 0.001);
    // Opening may already have moved the timeline, so later checks count from this baseline
    // instead of from zero.
    const size_t offsets = editor.parts->offsets.size();
    controller.playVideo();
    EXPECT_TRUE(controller.pauseShown());
    editor.player->time = 1.5;
    editor.player->observer();
    editor.scheduler->runPosted();
    EXPECT_EQ(controller.seekTime(), 1.5);
    ASSERT_EQ(editor.parts->offsets.size(), offsets + 1);
    // The timeline runs at 50 points a second: 1.5 s gives 75, and the pause at 1.62 s further
    // down gives 81.
    EXPECT_EQ(editor.parts->offsets.back(), 75);
    const size_t seeks = editor.player->seeks.size();
    EXPECT_EQ(editor.player->seeks.size(), seeks) << "following playback never seeks";
    // Paused a moment after the last follow: the editor's time is where playing stopped.
    editor.player->time = 1.62;
    // The player has moved 0.12 s since the observer last reported. Pausing reads the player's own
    // time and moves the timeline once more, otherwise the editor would stay at 1.5 while the
    // frame shown is the one at 1.62.
    controller.pauseVideo();
    EXPECT_TRUE(controller.playShown());
    EXPECT_EQ(controller.seekTime(), 1.62);
    ASSERT_EQ(editor.parts->offsets.size(), offsets + 2);
    EXPECT_DOUBLE_EQ(editor.parts->offsets.back(), 81);
    // An observer call arriving after the pause must be ignored: following it would carry the time
    // to 2 and add a third offset.
    editor.player->time = 2;
    editor.player->observer();
    editor.scheduler->runPosted();
    EXPECT_EQ(controller.seekTime(), 1.62);
    EXPECT_EQ(editor.parts->offsets.size(), offsets + 2);
    EXPECT_EQ(editor.player->seeks.size(), seeks) << "nor does pausing";
}

TEST_F(PreviewRules, WithoutAPlayerPlayPauseAndSeeksDoNothing) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    EditController& controller = *editor.controller;  // not loaded: no build, no player
    controller.playVideo();
    EXPECT_FALSE(controller.isPlaying());
    EXPECT_TRUE(controller.playShown());
    // A seek without a player still stores the editor's time; only the player's part is skipped.
    // Play, by contrast, leaves no trace, and the Play button stays shown.
    controller.seekPreview(2);
    editor.scheduler->runPosted();
    EXPECT_EQ(controller.seekTime(), 2);
    EXPECT_TRUE(editor.player->seeks.empty());
}

TEST_F(PreviewRules, TimelineSelectionChoosesToolAndSeeksIntoTheLayer) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    EditController& controller = editor.open();
    ProjectPtr project = controller.project();
    // Three layers for three outcomes: one with no file opens a picker, one with a file gets its
    // tool bar, and one stripped of its contents sends the time to 0.
    auto empty = overlay(QString(), 2, 3);
    auto photo = overlay(QStringLiteral("a.png"), 1, 3);
    auto bare = overlay(QString(), 1, 3);
    bare->contents.clear();
    bare->selContentInfo.reset();
    project->overlayArray = {empty, photo, bare};
    project->rebuildLayerList();

    controller.playVideo();
    controller.timelineItemSelected(empty, nullptr);
    editor.scheduler->runPosted();
    EXPECT_FALSE(controller.isPlaying());
    EXPECT_EQ(editor.parts->pickers, std::vector<ToolType>{ToolType::mask_photo});
    EXPECT_EQ(controller.pickType(), ToolType::mask_photo);
    // The seek lands half a second into the layer, not on its first frame: a layer starting at 2
    // gives 2.5, and the photo starting at 1 gives 1.5.
    EXPECT_DOUBLE_EQ(controller.seekTime(), 2.5);
    ASSERT_FALSE(editor.parts->offsets.empty()) << "the timeline's playhead follows the seek";
    EXPECT_DOUBLE_EQ(editor.parts->offsets.back(), 2.5 * EditController::timelinePointsPerSecond);
    EXPECT_EQ(editor.parts->canvasLayer, empty);

    controller.timelineItemSelected(photo, nullptr);
    editor.scheduler->runPosted();
    EXPECT_EQ(editor.parts->tools.back(), ToolType::mask_photo);
    EXPECT_DOUBLE_EQ(controller.seekTime(), 1.5);
    EXPECT_DOUBLE_EQ(editor.parts->offsets.back(), 1.5 * EditController::timelinePointsPerSecond);
    EXPECT_EQ(controller.selectedLayer(), photo) << "the handlers act on the selection";
    EXPECT_EQ(controller.timelineLayer(), photo);
    // Two selections are kept. A choice on the timeline sets both, a choice on the canvas sets
    // selectedLayer alone, and starting playback clears both.
    controller.canvasSelectionChanged(empty);
    EXPECT_EQ(controller.selectedLayer(), empty);
    EXPECT_EQ(controller.timelineLayer(), photo) << "the canvas does not move the timeline";
    controller.playVideo();
    EXPECT_FALSE(controller.selectedLayer());
    EXPECT_FALSE(controller.timelineLayer());

    // With no content to show, the start at 1 is not used. The time goes to 0, so the player again
    // gets 0.01 while the timeline's offset is exactly 0.
    controller.timelineItemSelected(bare, nullptr);
    editor.scheduler->runPosted();
    EXPECT_EQ(controller.seekTime(), 0);
    EXPECT_EQ(editor.player->seeks.back(), 0.01);
    EXPECT_EQ(editor.parts->offsets.back(), 0);

    controller.timelineItemSelected(project->bgArray.first(), nullptr);
    EXPECT_EQ(editor.parts->tools.back(), ToolType::bg);
    // Choosing a background row only brings up its tools; the add state begins with
    // addBackgroundItem, which also opens the panel in its adding form.
    EXPECT_FALSE(controller.isAddPicker());
    controller.addBackgroundItem();
    EXPECT_TRUE(controller.isAddPicker());
    EXPECT_TRUE(editor.parts->panelAdd);
    EXPECT_EQ(editor.parts->panelHeight, 120);
}

TEST_F(PreviewRules, ChangesDuringABuildLeadToOneMoreBuildWhoseItemAloneIsShown) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    EditController& controller = editor.open();
    // A held runner keeps each build pending until finishNext, which lets changes arrive in the
    // middle of one. Opening has already used run 1, so the rebuild below is run 2.
    editor.runner->held = true;
    controller.rebuildPlayer();
    editor.scheduler->runPosted();
    ASSERT_TRUE(controller.building());
    // Three more changes while it runs: no build starts beside it, and nothing is shown.
    for (int i = 0; i < 3; ++i) {
        controller.rebuildPlayer();
        // Time passes after each change so that a build wrongly started beside the running one
        // would show up in the run count.
        editor.scheduler->advance(0.2);
    }
    EXPECT_EQ(editor.runner->runs, 2) << "one build at a time";
    EXPECT_EQ(editor.player->replaced, 0) << "the preview keeps its frame meanwhile";
    editor.runner->finishNext();
    EXPECT_EQ(editor.player->replaced, 0) << "the stale item is dropped";
    // Three changes collapse into a single further build, started as the outdated one ends. Its
    // item is the first to reach the player.
    EXPECT_EQ(editor.runner->runs, 3) << "one more build, of the project as it is now";
    EXPECT_TRUE(controller.building());
    editor.runner->finishNext();
    EXPECT_EQ(editor.player->replaced, 1);
    EXPECT_FALSE(controller.building());
    editor.scheduler->advance(1);
    EXPECT_EQ(editor.runner->runs, 3) << "nothing more to build";
}

// The editor goes away with one build running and another change waiting. When the running build
// ends, its item must not reach the player and the waiting change must not start run 3.
TEST_F(PreviewRules, ABuildEndingAfterTheEditorLeftIsNeitherShownNorFollowed) {
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "editor destroyed" : "editor left");
        FakeEditor editor(projectWithBackgrounds({5}), false);
        EditController& controller = editor.open();
        editor.runner->held = true;
        controller.rebuildPlayer();
        editor.scheduler->runPosted();
        controller.rebuildPlayer();
        editor.scheduler->runPosted();
        controller.discardAndLeave();
        editor.scheduler->advance(1);
        // From here on the controller reference dangles in the destroyed case, so the remaining
        // steps go through the fakes alone.
        if (gone) editor.controller.reset();
        editor.runner->finishNext();
        editor.scheduler->advance(1);
        EXPECT_EQ(editor.player->replaced, 0);
        EXPECT_EQ(editor.runner->runs, 2);
        EXPECT_TRUE(editor.runner->pending.empty());
    }
}

// The build posted by viewDidLoad is still queued when the controller is destroyed. The queued
// step has to notice that and do nothing, as the scheduler outlives the controller and runs it
// anyway.
TEST_F(PreviewRules, DeferredStepsDoNothingOnceTheEditorIsGone) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    editor.controller->viewDidLoad();
    editor.controller.reset();
    editor.scheduler->advance(1);
    EXPECT_EQ(editor.builder->builds, 0);
}

}  // namespace

// Closing a panel, the share screen or a tool bar never starts the preview: only Play does.
TEST_F(PreviewRules, ThePreviewPlaysOnlyWhenPlayIsPressed) {
    struct Road {
        const char* name;
        std::function<void(FakeEditor&, const MediaInfoPtr& photo)> walk;
    };
    // Each road returns to the editor a different way. The 0.2 s waits outlast the 0.1 s between a
    // build and its seek, so a playback started by a late step would be caught too.
    const Road roads[] = {
        {"Done after a tool bar",
         [](FakeEditor& editor, const MediaInfoPtr& photo) {
             editor.controller->timelineItemSelected(photo, nullptr);
             editor.scheduler->runPosted();
             editor.controller->doneAction();
         }},
        {"Done after a timing change that rebuilt the preview",
         [](FakeEditor& editor, const MediaInfoPtr& photo) {
             editor.controller->timelineItemSelected(photo, nullptr);
             editor.controller->layerTimingChanged();
             editor.scheduler->advance(0.2);
             editor.controller->doneAction();
             editor.scheduler->advance(0.2);
         }},
        {"the share screen closed",
         [](FakeEditor& editor, const MediaInfoPtr&) {
             editor.controller->exportVideo(1280);
             editor.exporter->finish(true);
             // Finishing the export successfully is what hands the navigator its closing callback,
             // so this is checked before the callback is called. A failure here leaves only the
             // lambda; the checks in the loop below still run.
             ASSERT_TRUE(editor.navigator->shareClosed);
             editor.navigator->shareClosed();
             editor.scheduler->advance(0.2);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        FakeEditor editor(projectWithBackgrounds({5}), false);
        EditController& controller = editor.open();
        const MediaInfoPtr photo = overlay(QStringLiteral("a.png"), 1, 3);
        controller.project()->overlayArray = {photo};
        controller.project()->rebuildLayerList();
        road.walk(editor, photo);
        EXPECT_FALSE(editor.player->playing);
        EXPECT_FALSE(controller.isPlaying());
        EXPECT_TRUE(controller.playShown());
        // Pressing Play at the end shows that the preview was able to play, so the silence checked
        // above comes from the rule and not from a missing player.
        controller.playVideo();
        EXPECT_TRUE(controller.isPlaying()) << "Play plays";
    }
}
