#pragma once
// The layer list, a modal dialog over the editor: the project's overlays and texts topmost
// first, dragged into a new order, deleted with a row's button, or tapped to make the editor
// jump to the layer (the list stays open). It changes the project only through its LayerDelegate
// (the editor). GUI thread.

#include <QDialog>
#include <memory>

#include "lumvik/editor/layers/LayerListModel.h"

class QListWidget;

namespace lumvik {

class LayerController : public QDialog {
    Q_OBJECT
  public:
    LayerController(ProjectPtr project, LayerDelegate* delegate, QWidget* parent = nullptr);
    ~LayerController() override;

    QListWidget* tableView() const { return table_; }
    const LayerListModel& model() const { return model_; }

    // What a drop does: the row at source now stands at destination.
    void rowMoved(int source, int destination);
    // What a row's delete button does.
    void layerCellDelete(int row);
    void closeAction();

  private:
    class Table;
    void fillRows();

    LayerListModel model_;
    QListWidget* table_ = nullptr;
};

}  // namespace lumvik
