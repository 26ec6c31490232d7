#pragma once
// The program's editor (as makeEditor makes it) driven through its controller, for tests that
// cannot include the editor's headers beside the shell's.

#include <QList>
#include <QString>

#include "lumvik/model/BaseInfo.h"

class QAbstractButton;
class QWidget;

namespace lumvik::testing {

void pauseEditor(QWidget* editor);
void finishPanelAnimation(QWidget* editor);
// The tool bar's cells, first to last.
QList<QAbstractButton*> toolCells(QWidget* editor);
QString toolTitle(QAbstractButton* cell);
void selectLayer(QWidget* editor, const BaseInfoPtr& layer);
// Closes the open panel and the selection's tool bar.
void doneEditing(QWidget* editor);
// Opens the quality sheet and returns its button of label, if any.
QAbstractButton* openQualitySheet(QWidget* editor, const QString& label);
// Opens the layer list dialog.
QWidget* openLayerList(QWidget* editor);
// Back, which asks whether to save.
void leaveEditor(QWidget* editor);

}  // namespace lumvik::testing
