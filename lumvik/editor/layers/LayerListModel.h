#pragma once
// The layer list's logic: the project's stacked layers (overlays and texts) topmost first, and
// the user's reorder, delete and tap on a row handed to the editor through LayerDelegate. The
// rows are a copy refreshed after every reorder and delete. GUI thread.

#include <QList>
#include <QString>

#include "lumvik/editor/layers/LayerDelegate.h"
#include "lumvik/model/Project.h"

namespace lumvik {

class LayerListModel {
  public:
    static constexpr int rowHeight = 150;
    static constexpr int textPointSize = 25;

    LayerListModel(ProjectPtr project, LayerDelegate* delegate);

    const QList<BaseInfoPtr>& layerList() const { return layerList_; }
    int rowCount() const { return int(layerList_.size()); }
    // Reads the project's order again.
    void reload();

    // The row dragged from row source to row destination.
    void moveRow(int source, int destination);
    // The row's delete button; false when there is no such row.
    bool deleteRow(int row);
    // A tap on the row: the editor jumps to its layer; the list stays.
    void selectRow(int row);

    // What a text row shows: the text with its line feeds as spaces.
    static QString rowText(const TextInfo& text);

  private:
    ProjectPtr project_;
    LayerDelegate* delegate_;
    QList<BaseInfoPtr> layerList_;
};

}  // namespace lumvik
