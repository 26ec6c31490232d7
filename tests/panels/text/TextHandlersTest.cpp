// The editor's handlers of the text panels, driven through the editor's fakes.

#include <gtest/gtest.h>

#include "editor/EditorFakes.h"
#include "editor/EditorTestSupport.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Each test starts with a movie of 10 seconds, one selected text that lasts as long, and a history
// holding just the opening snapshot. Handlers are called on the controller directly, and their
// delayed work runs only when a test drives the fake scheduler.
class TextHandlers : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        project = projectWithBackgrounds({10});
        text = TextInfo::initWithDictionary({});
        text->text = "Hello";
        text->duration = 10;
        // Three black colours are the state these tests take as "gradient off"; choosing a plain
        // colour or a pattern brings the text back to it.
        text->startColor = text->middleColor = text->endColor = "#000000";
        project->textArray.append(text);
        project->rebuildLayerList();
        // Comes after the text is in place, so that the opening snapshot contains it and an undo
        // cannot go back to a project without it.
        project->resetHistory();
        editor = std::make_unique<FakeEditor>(project, false);
        editor->open();
        // The look handlers work on the selected layer, so without this selection they would leave
        // the text alone.
        editor->controller->canvasSelectionChanged(text);
    }
    EditController& controller() { return *editor->controller; }
    // The opening snapshot counts too: after n recorded steps this is n + 1.
    int historySize() const { return static_cast<int>(project->projectHistory.size()); }
    // Lets the gathered text redraw run.
    void settle() { editor->scheduler->advance(0.5); }

    ProjectPtr project;
    // The same object as the first one in project->textArray, so changes made by the handlers show
    // here. After an undo the array has to be read again.
    TextInfoPtr text;
    std::unique_ptr<FakeEditor> editor;
};

TEST_F(TextHandlers, ColourSwitchesGradientOffAndClearsPatternWhileStyleKeepsBoth) {
    text->startColor = "#ff0000";
    text->endColor = "#00ff00";
    text->textPattern = "pattern1";
    // The fields above were set behind the controller's back. This takes them into the current
    // snapshot without adding one, which is why the count after the first choice is 2.
    project->rerecordSnapshot();
    controller().textStyleChosen("#112233", "#445566", 3);
    EXPECT_EQ(text->textColor, "#112233");
    EXPECT_EQ(text->textStrokeColor, "#445566");
    EXPECT_EQ(text->textStrokeWidth, 3);
    EXPECT_EQ(text->startColor, "#ff0000");
    EXPECT_EQ(text->textPattern, "pattern1");
    EXPECT_EQ(historySize(), 2);

    controller().textColorChosen("#abcdef");
    EXPECT_EQ(text->textColor, "#abcdef");
    EXPECT_EQ(text->startColor, "#000000");
    EXPECT_EQ(text->middleColor, "#000000");
    EXPECT_EQ(text->endColor, "#000000");
    EXPECT_TRUE(text->textPattern.isEmpty());
    EXPECT_EQ(historySize(), 3);
}

TEST_F(TextHandlers, GradientColoursClearThePatternAndPatternsSwitchTheGradientOff) {
    text->textPattern = "pattern2";
    project->rerecordSnapshot();
    controller().gradientMiddleChosen("#00ff00");
    EXPECT_EQ(text->middleColor, "#00ff00");
    EXPECT_EQ(text->startColor, "#000000") << "the others stay";
    EXPECT_TRUE(text->textPattern.isEmpty());
    controller().gradientStartChosen("#ff0000");
    controller().gradientEndChosen("#0000ff");
    EXPECT_EQ(text->startColor, "#ff0000");
    EXPECT_EQ(text->endColor, "#0000ff");
    controller().textPatternChosen("pattern0.png");
    EXPECT_EQ(text->textPattern, "pattern0.png");
    EXPECT_EQ(text->startColor, "#000000");
    EXPECT_EQ(text->middleColor, "#000000");
    EXPECT_EQ(text->endColor, "#000000");
    // The opening snapshot, three gradient colours and one pattern make 5.
    EXPECT_EQ(historySize(), 5) << "each choice is a snapshot";
}

TEST_F(TextHandlers, SlidersChangeWithoutSnapshotsUntilReleased) {
    controller().textSizeChanged(0.5);
    EXPECT_DOUBLE_EQ(text->textLineHeight, 0.5);
    // With a single line of text the scale equals the line height; this would not have to hold for
    // a text of several lines.
    EXPECT_DOUBLE_EQ(text->transInfo->scale, 0.5) << "one line";
    controller().textOpacityChanged(0.25);
    EXPECT_FLOAT_EQ(text->opacity, 0.25f);
    controller().textStrokeWidthChanged(6);
    controller().textShadowXChanged(-3);
    controller().textShadowYChanged(4);
    EXPECT_EQ(text->textStrokeWidth, 6);
    EXPECT_EQ(text->textShadowX, -3);
    EXPECT_EQ(text->textShadowY, 4);
    // Five slider values have changed by now, yet only the opening snapshot exists. The release
    // below gathers them into one undo step.
    EXPECT_EQ(historySize(), 1);
    controller().textEditEnded();
    EXPECT_EQ(historySize(), 2);
    controller().textEditEnded();
    EXPECT_EQ(historySize(), 2) << "a release without a change records nothing";
    // A font and an alignment are choices: a step each.
    controller().setTextFont("b.ttf");
    controller().textAlignmentChosen(2);
    EXPECT_EQ(text->textFont, "b.ttf");
    EXPECT_EQ(text->alignment, AlignmentType::right);
    // The two snapshots from before, plus one for the font and one for the alignment.
    EXPECT_EQ(historySize(), 4);
    controller().textStrokeColorChosen("#ff00ff");
    controller().textShadowColorChosen("#00ffff");
    EXPECT_EQ(text->textStrokeColor, "#ff00ff");
    EXPECT_EQ(text->textShadowColor, "#00ffff");
    EXPECT_EQ(historySize(), 6);
}

TEST_F(TextHandlers, AlignmentAboveTwoIsIgnoredButStillRelaysOut) {
    controller().textAlignmentChosen(1);
    const size_t seeks = editor->player->seeks.size();
    editor->scheduler->runPosted();
    controller().textAlignmentChosen(3);
    editor->scheduler->runPosted();
    // The value 1 chose center, and 3 matches no alignment, so center stays.
    EXPECT_EQ(text->alignment, AlignmentType::center);
    EXPECT_GT(editor->player->seeks.size(), seeks) << "the re-seek still runs";
}

TEST_F(TextHandlers, ALookChangeRedrawsThePreviewOnceForABurstOfChanges) {
    // Opening the editor may have built already, so the test counts from here instead of from
    // zero.
    const int builds = editor->builder->builds;
    // The scheduler does not advance inside the loop, so all twenty changes wait for the same
    // redraw, which then draws the last width, 20.
    for (int i = 1; i <= 20; ++i) controller().textStrokeWidthChanged(i);
    settle();
    EXPECT_EQ(editor->builder->builds, builds + 1);
    controller().textColorChosen("#123456");
    settle();
    EXPECT_EQ(editor->builder->builds, builds + 2);
}

TEST_F(TextHandlers, NothingHappensWithoutASelectedText) {
    // A background is a selected layer too, but not a text, so the handlers must check the kind of
    // layer and not just whether there is one.
    controller().canvasSelectionChanged(project->bgArray.first());
    const int builds = editor->builder->builds;
    controller().textColorChosen("#123456");
    controller().textPatternChosen("pattern1");
    controller().textSizeChanged(3);
    controller().textAnimationSpeedChanged(4);
    controller().applyTextAnimation(TextInfo::initWithDictionary({}));
    // Gives a wrongly requested redraw the time to run; without this the build count below would
    // be equal in any case.
    settle();
    EXPECT_NE(text->textColor, "#123456");
    EXPECT_TRUE(text->textPattern.isEmpty());
    EXPECT_EQ(historySize(), 1);
    EXPECT_EQ(editor->builder->builds, builds);
}

TEST_F(TextHandlers, SpeedChangesTheFirstRecordAndNothingWithoutOne) {
    FilterInfoPtr record = FilterInfo::initWithName("TextSimpleFade");
    text->filterGroup.baseArray = {record, FilterInfo::initWithName("TextNeonFilter")};
    controller().textAnimationSpeedChanged(2.5);
    EXPECT_EQ(record->duration, 2.5);
    EXPECT_EQ(text->filterGroup.baseArray[1]->duration, 1) << "only the first";
    // Like the sliders, a speed change leaves the snapshot to a later call.
    EXPECT_EQ(historySize(), 1);
    text->filterGroup.baseArray.clear();
    // Runs what the first speed change left waiting, so that its seek is not counted against the
    // second one.
    editor->scheduler->runPosted();
    const size_t seeks = editor->player->seeks.size();
    controller().textAnimationSpeedChanged(4);
    editor->scheduler->runPosted();
    EXPECT_TRUE(text->filterGroup.baseArray.isEmpty());
    EXPECT_EQ(editor->player->seeks.size(), seeks) << "nothing redrawn";
}

TEST_F(TextHandlers, ApplyingAStyleLetsTheTextGoThenCopiesItsAnimation) {
    TextInfoPtr style = TextInfo::initWithDictionary({});
    style->segUnit = SegType::word;
    style->isNeon = 1;
    FilterInfoPtr record = FilterInfo::initWithName("TextNeonFilter");
    record->duration = 3;
    style->filterGroup.baseArray = {record};
    controller().playVideo();  // which lets the selection go: select the text again
    controller().canvasSelectionChanged(text);
    // Set by hand so that the null check below proves that the handler cleared the canvas.
    editor->parts->canvasLayer = text;
    controller().applyTextAnimation(style);
    EXPECT_EQ(controller().selectedLayer(), nullptr);
    EXPECT_EQ(editor->parts->canvasLayer, nullptr);
    EXPECT_EQ(editor->parts->tools.back(), ToolType::none);
    EXPECT_FALSE(editor->player->playing);
    EXPECT_EQ(text->segUnit, SegType::char_) << "copied once the event is over";
    const int builds = editor->builder->builds;
    // The handler only posts the copying. Everything checked above happened within the call
    // itself, everything below comes from this posted part.
    editor->scheduler->runPosted();
    EXPECT_EQ(text->segUnit, SegType::word);
    EXPECT_EQ(text->isNeon, 1);
    ASSERT_EQ(text->filterGroup.baseArray.size(), 1);
    EXPECT_EQ(text->filterGroup.baseArray.first()->duration, 3);
    // The text needs a record of its own: a speed change writes into the first record, and with a
    // shared one it would change the style as well.
    EXPECT_NE(text->filterGroup.baseArray.first(), record) << "a copy";
    EXPECT_GT(editor->builder->builds, builds);
    EXPECT_EQ(historySize(), 2);
}

TEST_F(TextHandlers, AStyledTextIsAddedAtThePlayheadForTheRestOfTheMovie) {
    // The playhead decides both times of the new text: it starts at 4 and lasts 10 - 4 = 6
    // seconds, up to the end of the movie.
    controller().seekPreview(4);
    editor->scheduler->runPosted();
    TextInfoPtr style = TextInfo::initWithDictionary({});
    style->text = "Added";
    controller().addStyledText(style);
    ASSERT_EQ(project->textArray.size(), 2);
    const TextInfoPtr added = project->textArray.last();
    // The style passed in serves as a pattern only; the project gets a separate object, which is
    // also the one selected on the canvas and the timeline.
    EXPECT_NE(added, style);
    EXPECT_EQ(added->text, "Added");
    EXPECT_DOUBLE_EQ(added->atTime, 4);
    EXPECT_DOUBLE_EQ(added->duration, 6);
    EXPECT_EQ(controller().selectedLayer(), added);
    EXPECT_EQ(editor->parts->canvasLayer, added);
    EXPECT_EQ(editor->parts->timelineLayer, added);
    EXPECT_TRUE(project->layerList.contains(added));
    EXPECT_EQ(historySize(), 2);
}

TEST_F(TextHandlers, UndoRestoresTheLookBeforeAChoice) {
    controller().textColorChosen("#ff0000");
    controller().textPatternChosen("pattern3");
    // Takes back the pattern alone, as the colour before it was a step of its own.
    controller().undoAction();
    const TextInfoPtr restored = project->textArray.first();
    EXPECT_EQ(restored->textColor, "#ff0000");
    EXPECT_TRUE(restored->textPattern.isEmpty());
}

}  // namespace
