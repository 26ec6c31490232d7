// The layer list dialog offscreen: its rows, a tap that jumps, the delete button, a reorder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "lumvik/editor/layers/widgets/LayerCell.h"
#include "lumvik/editor/layers/widgets/LayerController.h"

using namespace lumvik;

namespace {

// Applies what the list asks to the project, as the editor does, and records it.
struct Editor : LayerDelegate {
    explicit Editor(ProjectPtr p) : project(std::move(p)) {}
    void deleteLayer(const BaseInfoPtr& layer) override {
        project->removeLayer(layer);
        calls << "delete";
    }
    void jumpToLayer(const BaseInfoPtr& layer) override {
        jumped = layer;
        calls << "jump";
    }
    void layerMoved(int from, int to) override {
        project->moveLayer(from, to);
        calls << QString("move %1 %2").arg(from).arg(to);
    }
    ProjectPtr project;
    BaseInfoPtr jumped;
    QStringList calls;
};

ProjectPtr threeLayers() {
    ProjectPtr project = Project::init();
    for (const char* name : {"A", "B", "C"}) {
        auto text = TextInfo::initWithDictionary({});
        text->text = name;
        project->textArray.append(text);
    }
    project->rebuildLayerList();
    return project;
}

QStringList rows(QListWidget* table) {
    QStringList out;
    for (int row = 0; row < table->count(); ++row)
        out << table->item(row)->data(LayerCell::textRole).toString();
    return out;
}

TEST(LayerController, TapJumpsTheButtonDeletesAndAMoveReorders) {
    ProjectPtr project = threeLayers();
    Editor editor(project);
    LayerController list(project, &editor);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QListWidget* table = list.tableView();
    EXPECT_EQ(rows(table), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(table->visualItemRect(table->item(0)).height(), 150);

    // A tap on the row's text jumps; the list stays open.
    const QRect first = table->visualItemRect(table->item(1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, first.center() - QPoint(100, 0));
    EXPECT_EQ(editor.calls, QStringList{"jump"});
    EXPECT_EQ(editor.jumped, project->layerList[1]);
    EXPECT_TRUE(list.isVisible());

    // What a drop of row 0 on row 2 does.
    list.rowMoved(0, 2);
    EXPECT_EQ(editor.calls.last(), "move 2 0");
    QStringList order;
    for (const auto& layer : project->layerList)
        order << std::static_pointer_cast<TextInfo>(layer)->text;
    EXPECT_EQ(order, (QStringList{"C", "A", "B"}));

    // The delete button of the first row (B after the reorder).
    list.layerCellDelete(0);  // the rows above were not redrawn by the direct call
    EXPECT_EQ(editor.calls.last(), "delete");
    EXPECT_EQ(rows(table), (QStringList{"A", "C"}));
    const QRect button = LayerCell::deleteButtonRect(table->visualItemRect(table->item(0)));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, button.center());
    EXPECT_EQ(rows(table), QStringList{"C"});
    EXPECT_EQ(editor.calls.count("jump"), 1) << "the delete button does not jump";
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
