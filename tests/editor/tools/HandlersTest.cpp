// The editor's answers to the simple panels, the text panel's close, the template browser and
// the layer list: what each changes, and whether it rebuilds, records an undo step or writes the
// project list.

#include <gtest/gtest.h>

#include "ToolLayers.h"
#include "editor/EditorFakes.h"
#include "editor/EditorTestSupport.h"
#include "lumvik/editor/tools/ToolCatalogue.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Supplies one known template, category 0 index 1, so tests can tell a template that exists from
// one that doesn't. Any other pair returns null, which the matrix's "unknown template" row reaches
// with (4, 4) and expects to change nothing.
class TemplateCatalogue : public ToolCatalogue {
  public:
    ProjectPtr firstTextTemplate() const override { return nullptr; }
    ProjectPtr templateProject(int category, int index) const override {
        if (category != 0 || index != 1) return nullptr;
        ProjectPtr chosen = projectWithBackgrounds({3, 3, 3});
        // The overlay's file name marks the template's own media, so a test can see that it took
        // the place of the fixture's sticker.
        chosen->overlayArray.append(overlay("t.png", 0, 3));
        return chosen;
    }
};

// Opens a fake editor on a 10 s project (backgrounds of 4 s and 6 s) and adds a sticker, a text
// and a music layer. Tests select one of these through the controller, call a handler, then read
// the project, the counters or the recorded calls of the fakes.
class Handlers : public ModelFixture {
  public:  // the matrix's rows reach the fixture through a reference
    void SetUp() override {
        ModelFixture::SetUp();
        editor = std::make_unique<FakeEditor>(projectWithBackgrounds({4, 6}), false);
        editor->controller->setToolCatalogue(std::make_shared<TemplateCatalogue>());
        editor->open();
        sticker = stickerLayer("StickerBlackFilter");
        project().overlayArray.append(sticker);
        text = textLayer();
        project().textArray.append(text);
        music = musicLayer();
        project().musicArray.append(music);
        // The layers went straight into the project's arrays, so the layer list has to be rebuilt
        // before tests move, delete or look up layers in it. The snapshot comes last so that it is
        // taken with the layers in place; the history then holds one entry, the base from which
        // undo steps are counted.
        project().rebuildLayerList();
        project().rerecordSnapshot();
    }
    EditController& controller() { return *editor->controller; }
    Project& project() { return *controller().project(); }

    // Running totals since the editor was made. They mean something only as the difference between
    // two readings.
    struct Counts {
        int snapshots, saves, builds, seeks;
    };
    Counts counts() {
        // Moves the fake clock on by a second before reading, so delayed builds and seeks are in
        // the totals. A reading taken before an action therefore also absorbs what the selection
        // set off.
        editor->scheduler->advance(1);
        return {int(project().projectHistory.size()), editor->store->saves, editor->builder->builds,
                int(editor->player->seeks.size())};
    }

    std::unique_ptr<FakeEditor> editor;
    MediaInfoPtr sticker;
    TextInfoPtr text;
    MusicInfoPtr music;
};

// Runs every row on the same editor, in order, so a row can depend on the ones above it. "opacity
// released" records a step because "opacity" changed the value, while "release without a change"
// records none because the release before it already did. Rows after "template" work on the
// project that it brought in.
TEST_F(Handlers, CommitAndSaveMatrix) {
    struct Row {
        const char* name;
        std::function<void(Handlers&)> select;
        std::function<void(EditController&)> act;
        // The exact increase expected in each total from the action alone.
        int snapshots, saves, builds;
        // Whether the action seeks at all; the number of seeks is left open.
        bool seeks;
    };
    auto onSticker = [](Handlers& t) { t.controller().canvasSelectionChanged(t.sticker); };
    auto onText = [](Handlers& t) { t.controller().canvasSelectionChanged(t.text); };
    auto onMusic = [](Handlers& t) { t.controller().timelineItemSelected(t.music, nullptr); };
    auto onNothing = [](Handlers& t) { t.controller().timelineDeselected(); };
    const std::vector<Row> rows{
        // A slider's values record nothing until its release records them as one step.
        {"opacity", onSticker, [](EditController& c) { c.opacityChanged(0.5f); }, 0, 0, 0, true},
        {"opacity released", onSticker, [](EditController& c) { c.opacityEnded(); }, 1, 0, 0,
         false},
        {"scale", onSticker, [](EditController& c) { c.stickerScaleChanged(2); }, 0, 0, 0, true},
        {"scale released", onSticker, [](EditController& c) { c.sizeEnded(); }, 1, 0, 0, false},
        {"font size", onText, [](EditController& c) { c.fontSizeChanged(0.1); }, 0, 0, 0, true},
        {"font size released", onText, [](EditController& c) { c.sizeEnded(); }, 1, 0, 0, false},
        {"release without a change", onText, [](EditController& c) { c.sizeEnded(); }, 0, 0, 0,
         false},
        {"sticker colour", onSticker, [](EditController& c) { c.stickerColorChosen("#ff0000"); }, 1,
         0, 0, true},
        {"sticker gradient", onSticker,
         [](EditController& c) {
             c.stickerGradientChosen({"#ff0000", "#0000ff"});
         },
         1, 0, 0, true},
        {"gradient without a sticker", onText,
         [](EditController& c) {
             // With a text selected the gradient records no step yet still seeks, whereas the
             // plain colour in the next row does neither.
             c.stickerGradientChosen({"#ff0000", "#0000ff"});
         },
         0, 0, 0, true},
        {"colour without a sticker", onText,
         [](EditController& c) { c.stickerColorChosen("#ff0000"); }, 0, 0, 0, false},
        {"volume", onMusic, [](EditController& c) { c.volumeChanged(0.2f); }, 0, 0, 1, true},
        {"volume released", onMusic, [](EditController& c) { c.volumeEnded(); }, 1, 0, 0, false},
        {"volume without music", onNothing, [](EditController& c) { c.volumeChanged(0.2f); }, 0, 0,
         0, false},
        {"ratio", onNothing, [](EditController& c) { c.ratioChosen(2); }, 1, 0, 1, true},
        {"template", onNothing, [](EditController& c) { c.applyTemplate(0, 1); }, 1, 0, 1, true},
        {"unknown template", onNothing, [](EditController& c) { c.applyTemplate(4, 4); }, 0, 0, 0,
         false},
        {"layer moved", onNothing, [](EditController& c) { c.layerMoved(0, 1); }, 1, 0, 1, true},
        {"layer moved out of range", onNothing, [](EditController& c) { c.layerMoved(0, 7); }, 0, 0,
         0, false},
        {"blur", onSticker, [](EditController& c) { c.blurChanged(0.3f); }, 0, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.select(*this);
        // Read after the selection, so that only the action's own effects lie between the two
        // readings.
        const Counts before = counts();
        row.act(controller());
        const Counts after = counts();
        EXPECT_EQ(after.snapshots - before.snapshots, row.snapshots);
        EXPECT_EQ(after.saves - before.saves, row.saves);
        EXPECT_EQ(after.builds - before.builds, row.builds);
        EXPECT_EQ(after.seeks > before.seeks, row.seeks);
    }
}

// Colour and gradient exclude each other, and "#000000" is the value the unused fields go back to.
// A gradient of two colours fills start and end and leaves the middle at "#000000".
TEST_F(Handlers, StickerColourClearsTheGradientAndAGradientClearsTheColour) {
    controller().canvasSelectionChanged(sticker);
    controller().stickerGradientChosen({"#ff0000", "#0000ff"});
    EXPECT_EQ(sticker->bgColor, "#000000");
    EXPECT_EQ(sticker->startColor, "#ff0000");
    EXPECT_EQ(sticker->middleColor, "#000000");
    EXPECT_EQ(sticker->endColor, "#0000ff");
    controller().stickerColorChosen("#12ab34");
    EXPECT_EQ(sticker->bgColor, "#12ab34");
    EXPECT_EQ(sticker->startColor, "#000000");
    EXPECT_EQ(sticker->middleColor, "#000000");
    EXPECT_EQ(sticker->endColor, "#000000");
    // Undo brings the gradient back.
    controller().undoAction();
    // Read from the project again instead of through the sticker member, so the check holds even
    // if undo puts another object in its place.
    const auto restored = project().overlayArray.first();
    EXPECT_EQ(restored->startColor, "#ff0000");
}

TEST_F(Handlers, SliderValuesLandOnTheirLayers) {
    controller().canvasSelectionChanged(sticker);
    controller().opacityChanged(0.25f);
    controller().stickerScaleChanged(1.75f);
    EXPECT_FLOAT_EQ(sticker->opacity, 0.25f);
    EXPECT_DOUBLE_EQ(sticker->transInfo->scale, 1.75);
    // The sticker is still selected here, so the text must keep its own size.
    controller().fontSizeChanged(0.2);
    EXPECT_NE(text->textLineHeight, 0.2) << "the size is for a text only";
    controller().canvasSelectionChanged(text);
    controller().fontSizeChanged(0.2);
    EXPECT_DOUBLE_EQ(text->textLineHeight, 0.2);
    controller().stickerScaleChanged(2.5f);
    EXPECT_DOUBLE_EQ(sticker->transInfo->scale, 1.75) << "the scale is for a sticker only";
}

// Starting from 0, the first change seeks to 0 + 0.0001, as a step back would fall before the
// start. The second reverses the sign and lands on 0.0001 - 0.0001 = 0, so repeated changes don't
// drift away from the playhead.
TEST_F(Handlers, OpacityReSeeksAHairAwayAlternatingSides) {
    controller().canvasSelectionChanged(sticker);
    controller().seekPreview(0);
    controller().opacityChanged(0.5f);
    EXPECT_DOUBLE_EQ(controller().seekTime(), 0.0001) << "at the start it steps inward";
    EXPECT_DOUBLE_EQ(controller().refreshOffset(), 0.0001);
    controller().opacityChanged(0.4f);
    EXPECT_DOUBLE_EQ(controller().seekTime(), 0);
    EXPECT_DOUBLE_EQ(controller().refreshOffset(), -0.0001);
}

TEST_F(Handlers, VolumeTicksRebuildAtMostEveryFifthOfASecondAndAlwaysForTheLastValue) {
    controller().timelineItemSelected(music, nullptr);
    // Lets work left from the selection finish, so the first tick below can build at once.
    editor->scheduler->advance(1);
    const int builds = editor->builder->builds;
    // Six ticks 0.05 s apart cover 0.3 s: one build comes at 0 and one at 0.2. The last value then
    // waits for the interval ending at 0.4, which the later advance passes.
    for (int i = 1; i <= 6; ++i) {
        controller().volumeChanged(0.1f * i);
        editor->scheduler->runPosted();
        editor->scheduler->advance(0.05);
    }
    EXPECT_FLOAT_EQ(music->volume, 0.6f);
    EXPECT_EQ(editor->builder->builds - builds, 2) << "one at once, one at the interval's end";
    editor->scheduler->advance(1);
    EXPECT_EQ(editor->builder->builds - builds, 3) << "the last value is always built";
    EXPECT_EQ(project().projectHistory.size(), 1) << "no undo step";
}

TEST_F(Handlers, RatioSetsTheIndexAndLaysTheSelectionOut) {
    controller().playVideo();
    controller().ratioChosen(3);
    EXPECT_EQ(project().ratioIndex, 3);
    // Choosing a ratio stops the playback started above.
    EXPECT_FALSE(editor->player->playing);
}

// Both selections must go, the controller's own and those shown by the canvas and the timeline, or
// a part would still mark a layer that the controller has dropped.
TEST_F(Handlers, CloseTextPanelDropsTheSelectionsAndShowsTheBarForNothing) {
    controller().selectLayer(text);
    ASSERT_EQ(controller().shownPanel(), panels::textEditView);
    controller().closeTextPanel();
    EXPECT_TRUE(controller().shownPanel().isEmpty());
    EXPECT_EQ(controller().selectedLayer(), nullptr);
    EXPECT_EQ(controller().timelineLayer(), nullptr);
    EXPECT_EQ(editor->parts->canvasLayer, nullptr);
    EXPECT_EQ(editor->parts->timelineLayer, nullptr);
    EXPECT_EQ(controller().toolKind(), ToolType::none);
}

// Unlike the rows of the matrix, deleting also writes the project list, once, along with one undo
// step and one build.
TEST_F(Handlers, DeleteLayerRemovesSavesAndRecords) {
    controller().selectLayer(sticker);
    const Counts before = counts();
    controller().deleteLayer(sticker);
    const Counts after = counts();
    EXPECT_FALSE(project().overlayArray.contains(sticker));
    EXPECT_FALSE(project().layerList.contains(sticker));
    EXPECT_EQ(controller().selectedLayer(), nullptr);
    EXPECT_EQ(controller().toolKind(), ToolType::none);
    EXPECT_EQ(after.snapshots - before.snapshots, 1);
    EXPECT_EQ(after.saves - before.saves, 1);
    EXPECT_EQ(after.builds - before.builds, 1);
}

TEST_F(Handlers, JumpToLayerSeeksScrollsAndSelects) {
    sticker->atTime = 2.5;
    controller().jumpToLayer(sticker);
    EXPECT_DOUBLE_EQ(controller().seekTime(), 2.5);
    ASSERT_FALSE(editor->parts->offsets.empty());
    // 2.5 s at the strip's 50 points a second is 125, and the strip is sent half a point beyond
    // that.
    EXPECT_DOUBLE_EQ(editor->parts->offsets.back(), 125.5);
    EXPECT_EQ(controller().selectedLayer(), sticker);
    EXPECT_EQ(editor->parts->canvasLayer, sticker);
    EXPECT_EQ(controller().toolKind(), ToolType::sticker);
}

// The media is replaced, not added to: the fixture's two backgrounds give way to three, and its
// sticker to the template's single overlay.
TEST_F(Handlers, TemplateReplacesTheMedia) {
    controller().applyTemplate(0, 1);
    EXPECT_EQ(project().bgArray.size(), 3);
    ASSERT_EQ(project().overlayArray.size(), 1);
    EXPECT_EQ(project().overlayArray.first()->contents.first()->fileName, "t.png");
}

}  // namespace

namespace {

// The project lasts 10 s: a sticker added at the playhead runs to the end, but one added nearer
// the end than a layer's length starts earlier, so the movie shows it for that long.
TEST_F(Handlers, AStickerAddedNearTheEndKeepsALayersLengthInTheMovie) {
    struct Case {
        double seek, atTime, duration;
    };
    // A layer's length is 5 s. At 3 there are 7 s left and at 5 exactly 5, so the sticker starts
    // at the playhead. At 9.98 only 0.02 s are left, so it starts at 10 - 5 = 5. At exactly 10 it
    // starts at 0 and covers the whole movie. In each case start plus duration is 10.
    for (const Case c : {Case{3, 3, 7}, Case{5, 5, 5}, Case{9.98, 5, 5}, Case{10, 0, 10}}) {
        SCOPED_TRACE(c.seek);
        controller().seekPreview(c.seek);
        // Stickers from earlier cases stay in the project, so the size is read afresh each time
        // and the new one is taken from the end.
        const qsizetype before = project().overlayArray.size();
        controller().stickerChosen(stickerLayer("StickerBlackFilter"));
        editor->scheduler->runPosted();
        ASSERT_EQ(project().overlayArray.size(), before + 1);
        const MediaInfoPtr added = project().overlayArray.last();
        EXPECT_NEAR(added->atTime, c.atTime, 1e-9);
        EXPECT_NEAR(added->duration, c.duration, 1e-9);
    }
}

}  // namespace
