/*
 * Test steps take the editor as a plain QWidget, and the concrete editor types stay inside these
 * functions. Steps such as pausing, selecting or leaving go through the editor's controller, while
 * others search the widget tree or click a button. Returned widgets are borrowed from that tree,
 * not handed over.
 */
#include "EditorSteps.h"

#include <QPushButton>
#include <QTest>

#include "lumvik/editor/layers/widgets/LayerController.h"
#include "lumvik/editor/tools/widgets/ToolView.h"
#include "lumvik/editor/tools/widgets/ToolViewCell.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/editor/widgets/QualityController.h"
#include "lumvik/panels/base/widgets/PanelHost.h"

namespace lumvik::testing {

namespace {
// The editor must be an EditorWidget, since the cast is used unchecked.
EditController& controller(QWidget* editor) {
    return qobject_cast<EditorWidget*>(editor)->controller();
}
}  // namespace

void pauseEditor(QWidget* editor) {
    controller(editor).pauseVideo();
}

void finishPanelAnimation(QWidget* editor) {
    if (auto* widget = qobject_cast<EditorWidget*>(editor))
        if (PanelHost* panels = PanelHost::in(widget->panelPlace())) panels->finishAnimation();
}

QList<QAbstractButton*> toolCells(QWidget* editor) {
    QList<QAbstractButton*> cells;
    if (auto* view = editor->findChild<ToolView*>())
        for (ToolViewCell* cell : view->cells()) cells.append(cell);
    return cells;
}

// A null or foreign button gives an empty title.
QString toolTitle(QAbstractButton* cell) {
    auto* tool = qobject_cast<ToolViewCell*>(cell);
    return tool ? tool->title() : QString();
}

void selectLayer(QWidget* editor, const BaseInfoPtr& layer) {
    controller(editor).selectLayer(layer);
}

void doneEditing(QWidget* editor) {
    controller(editor).doneAction();
}

QAbstractButton* openQualitySheet(QWidget* editor, const QString& label) {
    controller(editor).saveAction();
    QualityController* sheet = nullptr;
    // The search starts at the window, not the editor, and runs events until the sheet appears;
    // after 2000 ms without one, sheet stays null and so does the result.
    QTest::qWaitFor([&] { return (sheet = editor->window()->findChild<QualityController*>()); },
                    2000);
    return sheet ? sheet->button(label) : nullptr;
}

QWidget* openLayerList(QWidget* editor) {
    QTest::mouseClick(editor->findChild<QPushButton*>("btnLayer"), Qt::LeftButton);
    QTest::qWait(300);
    return editor->findChild<LayerController*>();
}

void leaveEditor(QWidget* editor) {
    controller(editor).backAction();
}

}  // namespace lumvik::testing
