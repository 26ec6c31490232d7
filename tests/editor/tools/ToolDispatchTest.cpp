// What a tap on each tool does: the panels it opens and closes with their seeds, the tools that
// change the model at once (Delete, Text, Add Mask, Sound), the tool bar shown for a selection.

#include <gtest/gtest.h>

#include "ToolLayers.h"
#include "editor/EditorFakes.h"
#include "editor/EditorTestSupport.h"
#include "lumvik/editor/imports/ImportRules.h"
#include "lumvik/editor/tools/ToolCatalogue.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// A catalogue whose answers the tests steer through its public fields, even after the editor has
// opened. With hasText false it returns null, and that is what disables the Text tool.
class FakeCatalogue : public ToolCatalogue {
  public:
    ProjectPtr firstTextTemplate() const override {
        if (!hasText) return nullptr;
        // Built anew on each call, so a change made to one returned text cannot show up in the
        // next.
        ProjectPtr style = Project::init();
        style->textArray.append(textLayer());
        return style;
    }
    ProjectPtr templateProject(int category, int index) const override {
        return category == 0 && index == 1 ? templateToApply : nullptr;
    }
    bool hasText = true;
    ProjectPtr templateToApply;
};

// Opens an editor on two backgrounds of 4 and 6 seconds, the ten-second movie that the text tests
// calculate with. The tests tap tools by title and then look at the controller, at the project and
// at what the fake parts and navigator recorded.
class ToolDispatch : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        editor = std::make_unique<FakeEditor>(projectWithBackgrounds({4, 6}), false);
        // The catalogue is in place before open(), so the tools have it from the start.
        editor->controller->setToolCatalogue(catalogue);
        editor->open();
        // What opening recorded is dropped, so a test can count its own requests and expect an
        // empty list when nothing happened.
        editor->parts->panels.clear();
    }
    EditController& controller() { return *editor->controller; }
    Project& project() { return *controller().project(); }
    // Needs at least one recorded request, as back() on an empty list is undefined. The reference
    // is good until the next request is recorded or the list is cleared.
    const PanelRequest& lastPanel() { return editor->parts->panels.back(); }
    // The number of undo states. It is 1 after SetUp, which is why tests of taps without effect
    // expect 1, and each undo step adds one.
    int snapshots() { return int(project().projectHistory.size()); }

    std::shared_ptr<FakeCatalogue> catalogue = std::make_shared<FakeCatalogue>();
    std::unique_ptr<FakeEditor> editor;
};

TEST_F(ToolDispatch, PanelToolsOpenAtTheirHeightsAndASecondTapCloses) {
    // One black sticker serves all eight cases: Scale wants a sticker, and StickerAnim wants one
    // that is drawn on black.
    auto sticker = stickerLayer("StickerBlackFilter");
    project().overlayArray.append(sticker);
    controller().canvasSelectionChanged(sticker);
    struct Case {
        QString title, panel;
        double height;
    };
    for (const Case& c :
         {Case{"Ratio", panels::ratioView, 80}, Case{"Background", panels::bgView, 120},
          Case{"Color", panels::colorView, 70}, Case{"Sticker Gradient", panels::gradientView, 70},
          Case{"Opacity", panels::opacityView, 70}, Case{"Scale", panels::fontSizeView, 70},
          Case{"StickerAnim", panels::stickerAnimView, 300},
          Case{"Sticker", panels::stickerView, 300}}) {
        SCOPED_TRACE(c.title.toStdString());
        controller().didSelectTool(c.title);
        EXPECT_EQ(controller().shownPanel(), c.panel);
        EXPECT_EQ(controller().panelHeight(), c.height);
        EXPECT_EQ(lastPanel().panel, c.panel);
        // The second tap also leaves the area empty for the next case, so the cases do not depend
        // on their order.
        controller().didSelectTool(c.title);
        EXPECT_TRUE(controller().shownPanel().isEmpty()) << "the same tool again closes";
        EXPECT_EQ(controller().panelHeight(), 0);
    }
}

TEST_F(ToolDispatch, AnotherToolReplacesTheOpenPanel) {
    auto sticker = stickerLayer();
    controller().canvasSelectionChanged(sticker);
    controller().didSelectTool("Ratio");
    controller().didSelectTool("Opacity");
    EXPECT_EQ(controller().shownPanel(), panels::opacityView);
    EXPECT_EQ(controller().panelHeight(), 70);
    // Two taps give two requests: the replacement is sent as one request and not as a closing
    // followed by an opening.
    ASSERT_EQ(editor->parts->panels.size(), 2u);
}

TEST_F(ToolDispatch, PanelsAreSeededFromTheSelection) {
    auto sticker = stickerLayer("StickerBlackFilter");
    sticker->opacity = 0.4f;
    sticker->transInfo->scale = 1.5;
    controller().canvasSelectionChanged(sticker);
    controller().didSelectTool("Opacity");
    // Opacity is a float while the slider's value is a double, and 0.4f widened is not 0.4, so the
    // comparison is made in float. The scale below can be compared as a double.
    EXPECT_FLOAT_EQ(lastPanel().sliderValue, 0.4f);
    controller().didSelectTool("Scale");
    EXPECT_DOUBLE_EQ(lastPanel().sliderValue, 1.5);
    EXPECT_TRUE(lastPanel().isSticker);
    controller().didSelectTool("Color");
    EXPECT_EQ(lastPanel().toolName, "Color");
    controller().didSelectTool("Background");
    EXPECT_FALSE(lastPanel().isAdd);

    auto music = musicLayer();
    music->volume = 0.3f;
    project().musicArray.append(music);
    // The selection moves from the canvas's sticker to the timeline's music, and the two music
    // tools must take their seeds from there. The null is the content, which a music layer is
    // selected without.
    controller().timelineItemSelected(music, nullptr);
    controller().didSelectTool("Volume");
    EXPECT_EQ(lastPanel().panel, panels::volumeView);
    EXPECT_FLOAT_EQ(lastPanel().sliderValue, 0.3f);
    controller().didSelectTool("Music Trim");
    EXPECT_EQ(lastPanel().panel, panels::musicView);
    EXPECT_EQ(lastPanel().layer, music);
}

// Nothing is selected after SetUp. The checks cover three ways a tap could act: a panel, an alert
// or an undo step. Music is in the list because it asks for a file and opens no panel, and an
// unknown title is ignored.
TEST_F(ToolDispatch, ToolsThatNeedASelectionDoNothingWithout) {
    for (const char* title : {"Opacity", "Scale", "Volume", "Music Trim", "Add Mask", "Sound On",
                              "Sound Off", "Delete", "Template", "Trim", "Music", "Nonsense"}) {
        SCOPED_TRACE(title);
        controller().didSelectTool(title);
    }
    EXPECT_TRUE(editor->parts->panels.empty());
    EXPECT_TRUE(editor->navigator->alerts.isEmpty());
    EXPECT_EQ(snapshots(), 1);
    // Scale is for stickers only.
    controller().canvasSelectionChanged(textLayer());
    controller().didSelectTool("Scale");
    EXPECT_TRUE(editor->parts->panels.empty());
}

// An action registered under a title takes over the whole tap, so the sticker panel does not open
// beside it.
TEST_F(ToolDispatch, ToolActionsOfOtherPartsRunInsteadOfTheBuiltInRow) {
    int music = 0, sticker = 0;
    controller().setToolAction("Music", [&] { ++music; });
    controller().setToolAction("Sticker", [&] { ++sticker; });
    controller().didSelectTool("Music");
    controller().didSelectTool("Sticker");
    EXPECT_EQ(music, 1);
    EXPECT_EQ(sticker, 1);
    EXPECT_TRUE(editor->parts->panels.empty()) << "the phone's sticker screen replaces the panel";
    // An empty action removes the registration, and the built-in panel comes back.
    controller().setToolAction("Sticker", {});
    controller().didSelectTool("Sticker");
    EXPECT_EQ(controller().shownPanel(), panels::stickerView);
}

// Neither tool needs a selection. Replace asks with the kind mask_photo and Media with sticker;
// pickType keeps the kind of the latest request.
TEST_F(ToolDispatch, ReplaceAndMediaOpenThePickerForTheirPurpose) {
    controller().didSelectTool("Replace");
    controller().didSelectTool("Media");
    EXPECT_EQ(editor->parts->pickers,
              (std::vector<ToolType>{ToolType::mask_photo, ToolType::sticker}));
    EXPECT_EQ(controller().pickType(), ToolType::sticker);
}

TEST_F(ToolDispatch, MusicAsksForAFileToImport) {
    controller().didSelectTool("Music");
    EXPECT_EQ(controller().importType(), ImportType::music);
    controller().didSelectTool("Trim");  // nothing selected: no trim screen, no failure
}

// The steps share one project and build on each other: the undo count goes 1, 2, 3, 4, 5. A step
// that is moved or added shifts the counts after it.
TEST_F(ToolDispatch, DeleteMatrix) {
    // A real file on disk, so that the later checks can prove Delete leaves it there.
    writeFile(document("keep.png"));
    // Two backgrounds: the one selected on the timeline goes, with an undo step.
    const MediaInfoPtr first = project().bgArray.first();
    controller().timelineItemSelected(first, first->contents.value(0));
    controller().didSelectTool("Delete");
    EXPECT_EQ(project().bgArray.size(), 1);
    EXPECT_EQ(snapshots(), 2);
    EXPECT_EQ(controller().timelineLayer(), nullptr);
    EXPECT_EQ(controller().selectedLayer(), nullptr) << "a deleted layer stays selected nowhere";

    // The last background stays; its only content is emptied in place, with an undo step, and
    // its file is left for the history clean-up.
    const MediaInfoPtr last = project().bgArray.first();
    last->contents.first()->fileName = "keep.png";
    last->contents.first()->subTransInfo->scale = 3;
    // With one content and a minimum of one, nothing may be removed, so Delete has to empty the
    // content instead.
    last->minContent = 1;
    last->selContentInfo = last->contents.first();  // as the timeline's selection sets it
    // Brings the current undo state up to date with the changes made by hand above and adds none:
    // the count is 2 before, and Delete alone takes it to 3.
    project().rerecordSnapshot();
    controller().timelineItemSelected(last, last->contents.first());
    controller().didSelectTool("Delete");
    ASSERT_EQ(project().bgArray.size(), 1);
    ASSERT_EQ(last->contents.size(), 1);
    EXPECT_TRUE(last->contents.first()->fileName.isEmpty());
    EXPECT_EQ(last->contents.first()->contentType, ContentType::photo);
    // The scale of 3 set above is back at the default, so the next photo does not inherit the old
    // placement.
    EXPECT_EQ(last->contents.first()->subTransInfo->scale, TransInfo().scale);
    EXPECT_TRUE(QFile::exists(document("keep.png")));
    EXPECT_EQ(snapshots(), 3);

    // Music selected on the timeline goes, with an undo step.
    auto music = musicLayer();
    project().musicArray.append(music);
    project().rerecordSnapshot();
    controller().timelineItemSelected(music, nullptr);
    controller().didSelectTool("Delete");
    EXPECT_TRUE(project().musicArray.isEmpty());
    EXPECT_EQ(snapshots(), 4);

    // An overlay's content above its minimum is removed, with an undo step.
    auto overlayLayer = mediaLayer(MediaType::overlay, ContentType::photo, 2, 3, "keep.png");
    project().overlayArray.append(overlayLayer);
    overlayLayer->selContentInfo = overlayLayer->contents.last();
    project().rerecordSnapshot();
    controller().canvasSelectionChanged(overlayLayer);
    // Leaves the timeline without a selection. The canvas selects the overlay again afterwards, so
    // Delete has to work from the canvas's selection.
    controller().timelineDeselected();
    controller().canvasSelectionChanged(overlayLayer);
    // Cleared by hand, so that finding the layer here after Delete proves that Delete itself set
    // it.
    editor->parts->timelineLayer.reset();
    controller().didSelectTool("Delete");
    EXPECT_EQ(overlayLayer->contents.size(), 1);
    EXPECT_EQ(overlayLayer->selContentInfo, overlayLayer->contents.first());
    EXPECT_EQ(editor->parts->timelineLayer, overlayLayer) << "the timeline selects it again";
    EXPECT_TRUE(QFile::exists(document("keep.png")));
    EXPECT_EQ(snapshots(), 5);
}

// With the playhead at 3 in a ten-second movie the text runs from 3 to 10, a duration of 7, and
// the playhead goes on to 5.
TEST_F(ToolDispatch, TextAddsALayerFromThePlayheadToTheEndAndMovesTwoSeconds) {
    controller().seekPreview(3.0);
    editor->scheduler->runPosted();
    controller().didSelectTool("Text");
    ASSERT_EQ(project().textArray.size(), 1);
    const TextInfoPtr text = project().textArray.first();
    EXPECT_DOUBLE_EQ(text->atTime, 3.0);
    EXPECT_DOUBLE_EQ(text->duration, 7.0);
    EXPECT_NEAR(text->textLineHeight, 0.05, 1e-6);
    EXPECT_EQ(project().layerList.last(), text) << "on top";
    EXPECT_DOUBLE_EQ(controller().seekTime(), 5.0);
    EXPECT_EQ(controller().selectedLayer(), text);
    EXPECT_EQ(controller().shownPanel(), panels::textEditView);
    // A newly added text opens its panel at 330, while selecting an existing one opens the same
    // panel at 290.
    EXPECT_EQ(controller().panelHeight(), 330);
    EXPECT_EQ(lastPanel().layer, text);
    EXPECT_EQ(snapshots(), 2);
    EXPECT_GE(editor->parts->timelineReloads, 2);
}

// Two seconds on from 9 would be 11, past the end, so the playhead stops at 10.
TEST_F(ToolDispatch, TextNearTheEndKeepsThePlayheadInsideTheProject) {
    controller().seekPreview(9.0);
    controller().didSelectTool("Text");
    EXPECT_DOUBLE_EQ(controller().seekTime(), 10.0);
}

TEST_F(ToolDispatch, TextsAddedNearTheEndStartEarlyEnoughToBeSeen) {
    // The tool's own two-second step: from 0 in a ten-second movie the fourth text would start
    // at 6 with 4 s left and the fifth at 8; each keeps five seconds inside the movie. The sixth,
    // at the very end, covers the whole movie.
    const std::pair<double, double> spans[] = {{0, 10}, {2, 8}, {4, 6}, {5, 5}, {5, 5}, {0, 10}};
    controller().seekPreview(0);
    // The step counts from the playhead and not from where the text starts: the playhead is at 0,
    // 2, 4, 6, 8 and 10 for the six taps. The fourth text is pulled back to 5, yet the playhead
    // goes from 6 to 8.
    for (const auto& [atTime, duration] : spans) {
        controller().didSelectTool("Text");
        const TextInfoPtr text = project().textArray.last();
        EXPECT_DOUBLE_EQ(text->atTime, atTime);
        EXPECT_DOUBLE_EQ(text->duration, duration);
    }
    EXPECT_EQ(project().textArray.size(), 6);
    // The ruler's last place, 0.02 s before the end.
    controller().seekPreview(9.98);
    controller().didSelectTool("Text");
    EXPECT_DOUBLE_EQ(project().textArray.last()->atTime, 5);
    EXPECT_DOUBLE_EQ(project().textArray.last()->duration, 5);
}

// The flag is changed after the editor has opened, so the tool's state must be asked of the
// catalogue anew and not remembered. A tap on the disabled tool leaves neither a layer nor an undo
// step.
TEST_F(ToolDispatch, TextWithoutATemplateIsDisabled) {
    catalogue->hasText = false;
    EXPECT_FALSE(controller().isToolEnabled("Text"));
    controller().didSelectTool("Text");
    EXPECT_TRUE(project().textArray.isEmpty());
    EXPECT_EQ(snapshots(), 1);
    catalogue->hasText = true;
    EXPECT_TRUE(controller().isToolEnabled("Text"));
}

TEST_F(ToolDispatch, AddMaskAppendsAnEmptyPhotoAndAsksForItOrSaysThereIsNoRoom) {
    // One content with a limit of two: the first tap fills the last place and the second is
    // refused with an alert, leaving the contents as they are.
    auto layer = mediaLayer(MediaType::mask, ContentType::photo, 1, 2);
    project().overlayArray.append(layer);
    controller().canvasSelectionChanged(layer);
    controller().didSelectTool("Add Mask");
    ASSERT_EQ(layer->contents.size(), 2);
    // The new content has no file until the picker delivers one. It is already the chosen content,
    // so the photo has a place to go.
    EXPECT_TRUE(layer->contents.last()->fileName.isEmpty());
    EXPECT_EQ(layer->selContentInfo, layer->contents.last());
    EXPECT_EQ(editor->parts->timelineLayer, layer);
    EXPECT_EQ(editor->parts->pickers, std::vector<ToolType>{ToolType::mask_photo});
    controller().didSelectTool("Add Mask");
    EXPECT_EQ(editor->navigator->alerts, QStringList{"You can't Add more!"});
    EXPECT_EQ(layer->contents.size(), 2);
}

// The title names the present state and not what the tap will do: a muted content shows Sound Off,
// and tapping that turns the sound on again.
TEST_F(ToolDispatch, SoundTogglesTheContentAndTheTitle) {
    const MediaInfoPtr background = project().bgArray.first();
    // Set before the selection, since the titles are read from the content at that point.
    background->contents.first()->mute = true;
    background->selContentInfo = background->contents.first();
    controller().timelineItemSelected(background, background->contents.first());
    EXPECT_TRUE(controller().toolTitles().contains("Sound Off"));
    const int builds = editor->builder->builds;
    controller().didSelectTool("Sound Off");
    EXPECT_FALSE(background->contents.first()->mute);
    EXPECT_TRUE(controller().toolTitles().contains("Sound On"));
    controller().didSelectTool("Sound On");
    EXPECT_TRUE(background->contents.first()->mute);
    // The preview is rebuilt in posted work, so the number of builds can be compared only after
    // that has run.
    editor->scheduler->runPosted();
    EXPECT_GT(editor->builder->builds, builds);
}

TEST_F(ToolDispatch, AUsersMovieChosenOnTheTimelineHasItsSoundAndTrimNoAnimation) {
    const MediaInfoPtr movie = makeMediaLayer("mine.mov", ContentType::video, {0, 10});
    project().overlayArray.append(movie);
    project().rebuildLayerList();
    // The timeline's item of a sticker-kind layer chooses an empty content of its own.
    controller().timelineItemSelected(movie, ContentInfo::init());
    EXPECT_EQ(controller().toolTitles(), (QStringList{"Trim", "Sound On", "Opacity"}));
    controller().didSelectTool("Sound On");
    EXPECT_TRUE(movie->contents.first()->mute) << "the movie's own content is muted";
    EXPECT_EQ(controller().toolTitles(), (QStringList{"Trim", "Sound Off", "Opacity"}));
    // The tool is not among the titles, but a tap can still come by name, and then it must open
    // nothing.
    controller().didSelectTool("StickerAnim");
    EXPECT_TRUE(controller().shownPanel().isEmpty());
}

TEST_F(ToolDispatch, ShowToolSetsTitlesTopBarAndPanel) {
    auto sticker = stickerLayer("StickerGradientFilter");
    controller().canvasSelectionChanged(sticker);
    controller().showTool(ToolType::sticker);
    EXPECT_EQ(controller().toolTitles(), (QStringList{"StickerAnim", "Opacity"}));
    EXPECT_TRUE(controller().doneShown());
    // Opens a panel first, so that the closing checked below has something to close.
    controller().didSelectTool("Opacity");
    // A text kind with a sticker selected keeps the titles but closes the panel.
    controller().showTool(ToolType::text);
    EXPECT_EQ(controller().toolTitles(), (QStringList{"StickerAnim", "Opacity"}));
    EXPECT_TRUE(controller().shownPanel().isEmpty());
    // Photo and video kinds leave the panel open.
    auto photo = mediaLayer(MediaType::overlay, ContentType::photo);
    controller().canvasSelectionChanged(photo);
    controller().didSelectTool("Opacity");
    controller().showTool(ToolType::mask_photo);
    EXPECT_EQ(controller().shownPanel(), panels::opacityView);
    // With no kind the bar returns to its five general titles, the done control goes and the panel
    // closes.
    controller().showTool(ToolType::none);
    EXPECT_FALSE(controller().doneShown());
    EXPECT_EQ(controller().toolTitles(),
              (QStringList{"Text", "Sticker", "Media", "Ratio", "Music"}));
    EXPECT_TRUE(controller().shownPanel().isEmpty());
}

// One selectLayer call reaches the canvas, the timeline and the tool bar, and for a text it opens
// the editing panel too.
TEST_F(ToolDispatch, SelectLayerShowsItsToolsOrAsksForItsMissingPhoto) {
    auto text = textLayer();
    project().textArray.append(text);
    controller().selectLayer(text);
    EXPECT_EQ(editor->parts->canvasLayer, text);
    EXPECT_EQ(editor->parts->timelineLayer, text);
    EXPECT_EQ(controller().toolKind(), ToolType::text);
    EXPECT_EQ(controller().shownPanel(), panels::textEditView);
    EXPECT_EQ(controller().panelHeight(), 290);

    // An empty file name stands for a photo still to be chosen. The picker opens for it while the
    // kind stays at text from the step before.
    auto empty = mediaLayer(MediaType::overlay, ContentType::photo, 1, 1, QString());
    controller().selectLayer(empty);
    EXPECT_EQ(controller().toolKind(), ToolType::text) << "the tool bar stays";
    EXPECT_EQ(editor->parts->pickers, std::vector<ToolType>{ToolType::mask_photo});

    controller().selectLayer(nullptr);
    EXPECT_EQ(editor->parts->canvasLayer, nullptr);
    EXPECT_EQ(controller().toolKind(), ToolType::none);
    EXPECT_EQ(controller().selectedLayer(), nullptr);
}

}  // namespace
