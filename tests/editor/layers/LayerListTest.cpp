// The layer list's rows topmost first, and its reorder, delete and jump carried out by the
// editor.

#include <gtest/gtest.h>

#include "editor/EditorFakes.h"
#include "editor/EditorTestSupport.h"
#include "lumvik/editor/layers/LayerListModel.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Runs the list model against a real controller over three overlays that differ in name only.
// Layers are recognised by pointer, through the map, so the expected orders can be written as
// letters.
class LayerList : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        editor = std::make_unique<FakeEditor>(projectWithBackgrounds({10}), false);
        for (const char* name : {"A", "B", "C"}) {
            auto layer = overlay(QString(name) + ".png", 1, 2);
            layers[name] = layer;
            project().overlayArray.append(layer);
        }
        project().rebuildLayerList();
        // Restarts the history once the layers are in, so that the tests count only the snapshots
        // of their own actions.
        project().resetHistory();
        editor->open();
    }
    Project& project() { return *editor->controller->project(); }
    // A layer that is not one of the three objects made in SetUp adds no name, so a copy put in
    // its place would show up as a gap.
    QStringList names(const QList<BaseInfoPtr>& list) {
        QStringList out;
        for (const auto& layer : list)
            for (const auto& [name, known] : layers)
                if (known == layer) out << name;
        return out;
    }

    std::unique_ptr<FakeEditor> editor;
    std::map<QString, MediaInfoPtr> layers;
};

TEST_F(LayerList, RowsAreTopmostFirstAndADragReordersTheProject) {
    LayerListModel list(editor->controller->project(), editor->controller.get());
    EXPECT_EQ(names(list.layerList()), (QStringList{"C", "B", "A"}));
    const auto before = project().projectHistory.size();
    // Rows run opposite to layerList: with three layers, row r is index 2 - r. Moving row 0 to row
    // 2 thus moves index 2 to index 0, turning A B C into C A B, which the rows show as B A C.
    list.moveRow(0, 2);
    EXPECT_EQ(names(project().layerList), (QStringList{"C", "A", "B"}));
    EXPECT_EQ(names(list.layerList()), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(project().projectHistory.size(), before + 1);

    list.selectRow(0);
    EXPECT_EQ(editor->controller->selectedLayer(), layers["B"]);
    // Selecting a row also moves the playhead to the layer's start, which is 1 s for all three.
    EXPECT_DOUBLE_EQ(editor->controller->seekTime(), 1);
    EXPECT_TRUE(list.deleteRow(0));
    EXPECT_FALSE(project().overlayArray.contains(layers["B"]));
    EXPECT_EQ(names(list.layerList()), (QStringList{"A", "C"}));
    EXPECT_EQ(editor->store->saves, 1);
}

TEST_F(LayerList, OutOfRangeRowsDoNothingAndTheLastDeleteEmptiesTheList) {
    LayerListModel list(editor->controller->project(), editor->controller.get());
    // With three layers the last valid row is 2, so 3 is the first one past the end.
    list.moveRow(0, 3);
    list.selectRow(5);
    EXPECT_FALSE(list.deleteRow(-1));
    EXPECT_EQ(names(project().layerList), (QStringList{"A", "B", "C"}));
    // Row 0 is deleted each time because the rows below move up after a deletion.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(list.deleteRow(0));
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_FALSE(list.deleteRow(0));
}

TEST(LayerListRows, ATextRowShowsItsLinesAsOne) {
    auto text = TextInfo::initWithDictionary({});
    text->text = "two\nlines";
    EXPECT_EQ(LayerListModel::rowText(*text), "two lines");
}

}  // namespace
