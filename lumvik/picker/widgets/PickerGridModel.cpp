/*
 * Gives the grid its rows by turning them into the controller's index paths. The row count is
 * stored, not asked for live, because a view needs it to change exactly between the begin and end
 * calls that reload and batchUpdate make.
 */
#include "lumvik/picker/widgets/PickerGridModel.h"

#include <algorithm>

namespace lumvik {

PickerGridModel::PickerGridModel(PickerController& controller, QObject* parent)
    : QAbstractListModel(parent), controller_(controller) {}

int PickerGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant PickerGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    const auto cell = cellAt(index.row());
    return cell.asset ? cell.asset->originalFilename() : QVariant();
}

PickerController::Cell PickerGridModel::cellAt(int row) const {
    return controller_.cell(controller_.pathForRow(row));
}

void PickerGridModel::reload() {
    beginResetModel();
    rows_ = controller_.itemCount();
    endResetModel();
}

// The controller must hold the new state already: deleted counts positions in the old list,
// inserted in the new one, and the resulting count is checked against the controller's.
void PickerGridModel::batchUpdate(const std::vector<IndexPath>& deleted,
                                  const std::vector<IndexPath>& inserted,
                                  const std::vector<IndexPath>& reloadedAfter) {
    std::vector<int> removals, insertions;
    for (const IndexPath& p : deleted) removals.push_back(p.item);
    for (const IndexPath& p : inserted) insertions.push_back(p.item);
    // Removals from the bottom up keep the positions before the change valid; insertions from
    // the top down give the positions after it.
    std::sort(removals.rbegin(), removals.rend());
    std::sort(insertions.begin(), insertions.end());
    for (int row : removals) {
        if (row < 0 || row >= rows_) continue;
        beginRemoveRows({}, row, row);
        --rows_;
        endRemoveRows();
    }
    for (int row : insertions) {
        // A position past the end becomes an append, so the begin call gets a row the view can
        // accept.
        row = std::clamp(row, 0, rows_);
        beginInsertRows({}, row, row);
        ++rows_;
        endInsertRows();
    }
    if (rows_ != controller_.itemCount()) reload();  // the batch did not add up: start afresh
    // Comes last because these paths are positions after the removals and insertions.
    reloadItems(reloadedAfter);
}

void PickerGridModel::reloadItems(const std::vector<IndexPath>& items) {
    for (const IndexPath& path : items) {
        const int row = controller_.rowForPath(path);
        // Paths that map outside the present rows are skipped, since the view has no cell for
        // them.
        if (row >= 0 && row < rows_) emit dataChanged(index(row), index(row));
    }
}

}  // namespace lumvik
