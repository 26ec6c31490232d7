// Which panel the editor has open and how high the panel area is, through its panel calls.

#include <gtest/gtest.h>

#include "editor/EditorFakes.h"
#include "editor/EditorTestSupport.h"
#include "lumvik/editor/tools/ToolTitles.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// The tests drive the panel calls of an EditController inside a fresh FakeEditor and check them
// from two sides: the controller's own state (shownPanel, panelHeight, panelTool) and the requests
// that the fake parts recorded in editor.parts->panels.
class PanelHosting : public ModelFixture {};

// Sets the name and the height and leaves the other fields at their defaults; a test that needs a
// seed sets it on the result.
PanelRequest request(const QString& name, double height) {
    PanelRequest r;
    r.panel = name;
    r.height = height;
    return r;
}

TEST_F(PanelHosting, ShowingReplacesTheOpenPanelAndClosingGoesToZero) {
    FakeEditor editor(projectWithBackgrounds({10}), false);
    EditController& controller = editor.open();
    // Emptied after open(), so the count and the indexes below cover the three calls of this test
    // alone.
    editor.parts->panels.clear();
    EXPECT_TRUE(controller.shownPanel().isEmpty());
    controller.showPanel(panels::ratioView, 80);
    EXPECT_EQ(controller.shownPanel(), panels::ratioView);
    EXPECT_EQ(controller.panelHeight(), 80);
    controller.showPanel(panels::opacityView, 70);
    EXPECT_EQ(controller.shownPanel(), panels::opacityView);
    EXPECT_EQ(controller.panelHeight(), 70);
    // An empty name closes through the same call. The 50 passed with it must not survive as a
    // height, or an area without a panel would still take up room.
    controller.showPanel(QString(), 50);
    EXPECT_TRUE(controller.shownPanel().isEmpty());
    EXPECT_EQ(controller.panelHeight(), 0) << "none always closes to 0";
    // One request per call reaches the parts, the closing one included. Index 1 is already the
    // opacity panel, so replacing sends no closing request in between.
    ASSERT_EQ(editor.parts->panels.size(), 3u);
    EXPECT_EQ(editor.parts->panels[1].panel, panels::opacityView);
    EXPECT_TRUE(editor.parts->panels[2].isNone());
}

TEST_F(PanelHosting, TheSameToolAgainClosesItsPanel) {
    FakeEditor editor(projectWithBackgrounds({10}), false);
    EditController& controller = editor.open();
    editor.parts->panels.clear();
    // The result tells whether the panel is open afterwards: true for the first call, false for
    // the second, which finds the same panel open and closes it.
    EXPECT_TRUE(controller.togglePanel(request(panels::ratioView, 80)));
    EXPECT_FALSE(controller.togglePanel(request(panels::ratioView, 80)));
    EXPECT_TRUE(controller.shownPanel().isEmpty());
    EXPECT_EQ(controller.panelHeight(), 0);
    // Another tool replaces instead of closing.
    EXPECT_TRUE(controller.togglePanel(request(panels::ratioView, 80)));
    // The ratio panel is open at 80 here. The names differ, so the call returns true and the
    // height goes straight to 70.
    EXPECT_TRUE(controller.togglePanel(request(panels::opacityView, 70)));
    EXPECT_EQ(controller.shownPanel(), panels::opacityView);
    EXPECT_EQ(controller.panelHeight(), 70);
}

// The tool bar shows selected the tool whose panel is open, and no tool once it closes.
TEST_F(PanelHosting, ThePanelsToolIsKnownUntilThePanelCloses) {
    FakeEditor editor(projectWithBackgrounds({10}), false);
    EditController& controller = editor.open();
    int told = 0;
    QObject::connect(&controller, &EditController::panelChanged, [&] { ++told; });
    controller.didSelectTool(tools::sticker);
    EXPECT_EQ(controller.panelTool(), tools::sticker);
    // At least one signal is required; how many a tap sends is left open.
    EXPECT_GT(told, 0);
    controller.closePanelArea();
    EXPECT_TRUE(controller.panelTool().isEmpty()) << "closed by the panel area's close control";
    controller.didSelectTool(tools::ratio);
    EXPECT_EQ(controller.panelTool(), tools::ratio);
    controller.didSelectTool(tools::sticker);
    EXPECT_EQ(controller.panelTool(), tools::sticker) << "another tool's panel replaces it";
    controller.didSelectTool(tools::sticker);
    EXPECT_TRUE(controller.panelTool().isEmpty()) << "its second tap closes it";
    controller.didSelectTool(tools::ratio);
    // The ratio tool's panel is open at this point. A direct showPanel names no tool, so panelTool
    // has to be cleared, or the tool bar would go on showing ratio selected over the opacity
    // panel.
    controller.showPanel(panels::opacityView, 70);
    EXPECT_TRUE(controller.panelTool().isEmpty()) << "a panel the tool did not open";
}

// A seed set on the request must arrive unchanged: 0.25 is exact in binary, so plain equality is
// enough.
TEST_F(PanelHosting, TheRequestCarriesItsSeedsToTheParts) {
    FakeEditor editor(projectWithBackgrounds({10}), false);
    EditController& controller = editor.open();
    editor.parts->panels.clear();
    PanelRequest volume = request(panels::volumeView, 80);
    volume.sliderValue = 0.25;
    controller.showPanel(volume);
    ASSERT_EQ(editor.parts->panels.size(), 1u);
    EXPECT_EQ(editor.parts->panels[0].sliderValue, 0.25);
    EXPECT_EQ(editor.parts->panels[0].height, 80);
}

TEST_F(PanelHosting, APanelOfOneKindClosesWhenALayerOfAnotherKindIsSelected) {
    ProjectPtr project = projectWithBackgrounds({10});
    auto text = TextInfo::initWithDictionary({});
    project->textArray.append(text);
    const MediaInfoPtr photo = overlay("a.png", 0, 10);
    project->overlayArray.append(photo);
    // The layers were appended straight to their arrays, so the layer list is rebuilt before the
    // editor opens the project.
    project->rebuildLayerList();
    FakeEditor editor(project, false);
    EditController& controller = editor.open();
    struct Case {
        const char* name;
        BaseInfoPtr first;
        PanelRequest panel;
        BaseInfoPtr then;
        // Whether the panel outlives the change of selection. Text editing means nothing for a
        // photo and closes, while opacity and ratio stay open.
        bool stays;
    };
    for (const Case& c : {Case{"text panel, photo", text, request(panels::textEditView, 290), photo,
                               false},
                          Case{"opacity, photo", text, request(panels::opacityView, 70), photo,
                               true},
                          Case{"ratio, photo", text, request(panels::ratioView, 80), photo, true}}) {
        SCOPED_TRACE(c.name);
        // The order matters: the panel opens while the text is selected, so it is the second
        // selectLayer that decides whether it may stay.
        controller.selectLayer(c.first);
        controller.showPanel(c.panel);
        controller.selectLayer(c.then);
        EXPECT_EQ(controller.toolKind(), ToolType::mask_photo);
        EXPECT_EQ(controller.shownPanel(), c.stays ? c.panel.panel : QString());
    }
}

}  // namespace
