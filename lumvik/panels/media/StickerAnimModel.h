#pragma once
// What the sticker animation panel lists, without a display: private copies of the templates of
// one catalogue category, their preview movies and the cell size. An empty catalogue gives an
// empty list. GUI thread.

#include <QList>

#include "lumvik/model/Project.h"
#include "lumvik/store/AnimManagers.h"

namespace lumvik {

class StickerAnimModel {
  public:
    // The catalogue must outlive the model.
    explicit StickerAnimModel(const StickerAnimManager& catalogue);

    // Copies the templates of the category (through their dictionary form, so the catalogue's
    // own objects are never handed out); a position without a category gives an empty list.
    void loadStyles(int index);
    const QList<ProjectPtr>& styleList() const { return styleList_; }

    // The template's animated layer (its first overlay); null for a template without layers.
    MediaInfoPtr templateLayer(int item) const;
    // The shipped preview movie of the template: its layer's thumb; empty without a layer.
    QString previewFile(int item) const;

    // A cell: a square sized for three per row.
    static double cellSide(double listWidth);

  private:
    const StickerAnimManager& catalogue_;
    QList<ProjectPtr> styleList_;
};

}  // namespace lumvik
