// The timeline driving the editor's logic (over fakes): choosing an item seeks into it, a thumb
// drag records one undo step and rebuilds once, the user's scroll seeks or pauses, playback moves
// the strip without seeking, and the playhead stands at the editor's time whatever moved it.
#include <gtest/gtest.h>

#include "TimelineFakes.h"
#include "editor/EditorFakes.h"
#include "editor/EditorTestSupport.h"
#include "lumvik/editor/tools/ToolCatalogue.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// The controller's timeline calls, answered by the display-free timeline.
class TimelineModelPart : public EditorParts {
  public:
    // The view is held by reference and must outlive this object.
    explicit TimelineModelPart(RZTimelineView& view) : view_(view) {}
    // Only swaps the project. The strip shows the new one after a separate reloadTimeline.
    void attachProject(const ProjectPtr& project) override { view_.project = project; }
    void reloadTimeline() override { view_.reload(); }
    void timelineSelect(const BaseInfoPtr& layer, const ContentInfoPtr& content) override {
        view_.select(layer, content);
    }
    void timelineDropSelection() override { view_.dropSelection(); }
    // Uses setContentOffset and not userScrolled, so that a scroll ordered by the editor is not
    // taken for the user's, which would seek or pause.
    void timelineScrollTo(double offsetX) override { view_.setContentOffset(offsetX); }

  private:
    RZTimelineView& view_;
};

// A text-animation catalogue of one plain text.
class OneTextCatalogue : public ToolCatalogue {
  public:
    // Makes a new project on each call, so that changing an inserted text cannot alter the
    // template.
    ProjectPtr firstTextTemplate() const override {
        ProjectPtr style = Project::init();
        style->textArray.append(TextInfo::initWithDictionary({}));
        return style;
    }
    ProjectPtr templateProject(int, int) const override { return nullptr; }
};

class TimelineEditor : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        project = projectOf({10});
        // The overlay covers seconds 1 to 3 of the 10 s background. The taps and drags below are
        // worked out from these times.
        overlay = mediaLayer(MediaType::overlay, 1, 2);
        overlay->contents.first()->replaceFile(ContentType::photo, QString());
        overlay->selContentInfo = overlay->contents.first();
        project->overlayArray = {overlay};
        project->resetHistory();

        EditorServices services;
        services.builder = builder;
        // Each rebuild gets the same player, so its list of seeks runs on across rebuilds and the
        // tests can keep reading it.
        services.makePlayer = [this](const PreviewItem&) { return player; };
        services.exporter = std::make_shared<FakeExporter>();
        services.hud = std::make_shared<FakeHud>();
        services.scheduler = scheduler;
        services.navigator = std::make_shared<FakeNavigator>();
        services.store = std::make_shared<FakeStore>();
        services.parts = std::make_shared<TimelineModelPart>(view);
        controller = std::make_unique<EditController>(project, false, services);
        view.delegate = controller.get();
        // The playhead is at the middle of the strip, x = 400, and a second takes 50 points. The
        // delegate and the bounds are set before viewDidLoad, so the timeline is wired and sized
        // when the editor first fills it.
        view.setBounds(QSizeF(800, 140));
        controller->viewDidLoad();
        scheduler->advance(0.1);
    }

    ProjectPtr project;
    MediaInfoPtr overlay;
    RZTimelineView view;
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    std::shared_ptr<FakeBuilder> builder = std::make_shared<FakeBuilder>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    // Declared last and so destroyed first, while the view and the fakes it works with still
    // exist.
    std::unique_ptr<EditController> controller;
};

TEST_F(TimelineEditor, ChoosingAnItemSelectsItAndSeeksIntoIt) {
    // With the strip at time 0 the overlay spans x = 450 to 550, so x = 460 hits it near its left
    // edge, at 1.2 s. The seek goes to 1.5 all the same: half a second after the item's start, not
    // the tapped time.
    view.tap(QPointF(400 + 60, 80));
    EXPECT_EQ(controller->timelineLayer(), overlay);
    EXPECT_EQ(view.selectedCell(), view.findCell(overlay));
    EXPECT_FALSE(view.rightThumb().hidden);
    scheduler->runPosted();
    EXPECT_DOUBLE_EQ(controller->seekTime(), 1.5);

    // The same x but lower down, where there is no item, so the tap drops the selection.
    view.tap(QPointF(400 + 60, 130));
    EXPECT_FALSE(controller->timelineLayer());
    EXPECT_FALSE(view.selectedCell());
    EXPECT_TRUE(view.rightThumb().hidden);
}

TEST_F(TimelineEditor, AThumbDragRecordsOneUndoStepAndRebuildsOnce) {
    view.tap(QPointF(400 + 60, 80));
    const int builds = builder->builds;
    const auto snapshots = project->projectHistory.size();
    // The drag must open with began and close with ended, as the undo step covers everything
    // between the two.
    view.rightThumbPan(RZTimelineView::Pan::began, 0);
    // Ten moves of 5 points make 50 points, which is one second, so the duration grows from 2 to
    // 3.
    for (int i = 0; i < 10; ++i) view.rightThumbPan(RZTimelineView::Pan::changed, 5);
    view.rightThumbPan(RZTimelineView::Pan::ended, 0);
    scheduler->advance(0.2);
    EXPECT_NEAR(overlay->duration, 3, 1e-9);
    EXPECT_EQ(builder->builds, builds + 1);
    EXPECT_EQ(project->projectHistory.size(), snapshots + 1);
    EXPECT_TRUE(controller->undoEnabled());

    controller->undoAction();
    scheduler->advance(0.2);
    EXPECT_NEAR(project->overlayArray.first()->duration, 2, 1e-9);
    EXPECT_FALSE(view.selectedCell()) << "an undo leaves nothing selected";
    // Two seconds at 50 points each: the cell was laid out again from the restored duration.
    EXPECT_EQ(view.overayChannel().front()->frame.width(), 100);
}

TEST_F(TimelineEditor, UserScrollSeeksWhilePausedAndPausesWhilePlaying) {
    view.userScrollBegan();
    // An offset of 200 points at 50 points a second is 4 s.
    view.userScrolled(200);
    scheduler->runPosted();
    EXPECT_DOUBLE_EQ(controller->seekTime(), 4);
    EXPECT_DOUBLE_EQ(player->seeks.back(), 4);

    controller->playVideo();
    // Playback is imitated by setting the player's time and calling its observer by hand. Six
    // seconds put the strip at 300 points.
    player->time = 6;
    player->observer();
    scheduler->runPosted();
    EXPECT_EQ(view.contentOffsetX(), 300) << "playback moves the strip";
    EXPECT_DOUBLE_EQ(player->seeks.back(), 4) << "without seeking";

    view.userScrollBegan();
    EXPECT_FALSE(controller->isPlaying()) << "the user's drag pauses";
    controller->playVideo();
    // This offset stands for 5 s, so a seek would have added a 5 after the 4 that must remain the
    // last entry.
    view.userScrolled(250);
    scheduler->runPosted();
    EXPECT_FALSE(controller->isPlaying());
    EXPECT_DOUBLE_EQ(player->seeks.back(), 4) << "a scroll while playing only pauses";
}

TEST_F(TimelineEditor, ThePlayheadStandsAtTheEditorsTimeWhateverMovedIt) {
    // The text case below needs it: the new text is made from the catalogue's first template.
    controller->setToolCatalogue(std::make_shared<OneTextCatalogue>());
    struct Case {
        const char* name;
        std::function<void()> act;
        double time;  // the editor's time after it
    };
    // The cases run in order on one editor, each starting from the time the one before left: 1.5 +
    // 2 + 0.001 = 3.501, then another 0.001 for the undo's rebuild, then 0.0001 back for the
    // redraw. The undo therefore does not return the playhead to 1.5. The last case sets the time
    // afresh, 210.4 / 50 = 4.208.
    const Case cases[] = {
        {"choosing an item seeks half a second into it", [&] { view.tap(QPointF(460, 80)); },
         1.5},
        {"a new text starts at the playhead, which moves two seconds on and a rebuild's "
         "millisecond",
         [&] { controller->didSelectTool("Text"); }, 3.501},
        {"an undo rebuilds", [&] { controller->undoAction(); }, 3.502},
        {"a redraw nudges the time back", [&] { controller->refreshPreview(); }, 3.5019},
        {"the user's scroll leaves the strip where it was put", [&] { view.userScrolled(210.4); },
         4.208},
    };
    for (const Case& c : cases) {
        c.act();
        scheduler->advance(0.2);
        // The editor's time, the strip's offset and the player's last seek must agree after every
        // case. For the last one the offset is 4.208 * 50 = 210.4, so the user's fraction of a
        // point is not rounded away.
        EXPECT_NEAR(controller->seekTime(), c.time, 1e-9) << c.name;
        EXPECT_NEAR(view.contentOffsetX(), c.time * RZTimelineView::timelinePointsPerSecond, 1e-6)
            << c.name;
        EXPECT_NEAR(player->seeks.back(), c.time, 1e-9) << c.name;
    }
}

}  // namespace
