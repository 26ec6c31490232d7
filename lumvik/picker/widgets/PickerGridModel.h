#pragma once
// The grid's list model: one row per grid position of the focused album (the camera cell
// first when the album has one). It keeps its own row count so that an animated batch of the
// controller (removals, then insertions, then reloads) reaches the view as row changes.
// GUI thread.

#include <QAbstractListModel>
#include <vector>

#include "lumvik/picker/PickerController.h"

namespace lumvik {

class PickerGridModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit PickerGridModel(PickerController& controller, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    PickerController::Cell cellAt(int row) const;

    void reload();
    void batchUpdate(const std::vector<IndexPath>& deleted, const std::vector<IndexPath>& inserted,
                     const std::vector<IndexPath>& reloadedAfter);
    void reloadItems(const std::vector<IndexPath>& items);

  private:
    PickerController& controller_;
    int rows_ = 0;
};

}  // namespace lumvik
