/*
 * Keeps a top-first copy of the project's bottom-first layer list and turns row actions into
 * delegate calls. Rows are never edited here: after a move or delete the copy is taken afresh from
 * the project.
 */
#include "lumvik/editor/layers/LayerListModel.h"

#include <algorithm>

namespace lumvik {

LayerListModel::LayerListModel(ProjectPtr project, LayerDelegate* delegate)
    : project_(std::move(project)), delegate_(delegate) {
    reload();
}

void LayerListModel::reload() {
    layerList_.clear();
    if (!project_) return;
    layerList_ = project_->layerList;
    std::reverse(layerList_.begin(), layerList_.end());
}

void LayerListModel::moveRow(int source, int destination) {
    const int n = rowCount();
    if (source < 0 || destination < 0 || source >= n || destination >= n) return;
    // Rows count from the top, the project from the bottom: with 4 layers, moving row 0 to row 2
    // asks for 3 to 1.
    if (delegate_) delegate_->layerMoved(n - 1 - source, n - 1 - destination);
    reload();
}

bool LayerListModel::deleteRow(int row) {
    if (!project_ || row < 0 || row >= rowCount()) return false;
    // The editor's answer can reload this list: the row's layer is handed over held.
    const BaseInfoPtr layer = layerList_[row];
    if (delegate_) delegate_->deleteLayer(layer);
    reload();
    // True says only that the row was valid, not that the layer was deleted.
    return true;
}

void LayerListModel::selectRow(int row) {
    if (row < 0 || row >= rowCount() || !delegate_) return;
    const BaseInfoPtr layer = layerList_[row];  // held: the jump can reload the list
    delegate_->jumpToLayer(layer);
}

QString LayerListModel::rowText(const TextInfo& text) {
    QString shown = text.text;
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return shown;
}

}  // namespace lumvik
