#pragma once
// What both forms of the sticker picker show, without a display: the category titles, the
// stickers of the shown category as one-layer projects, their preview movies and the cell sizes.
// The titles stand by position for the catalogue's categories; a catalogue with fewer categories
// shows only the titles it has, so no title leads to a missing category. GUI thread.

#include <QList>
#include <QSizeF>
#include <QStringList>

#include "lumvik/model/Project.h"
#include "lumvik/store/StickerManager.h"

namespace lumvik {

class StickerPickerModel {
  public:
    // The fifteen titles, in the order of the catalogue's categories.
    static const QStringList& allTitles();

    // The catalogue is read afresh at each loadCategory; it must outlive the model.
    explicit StickerPickerModel(const StickerManager& catalogue);

    // The titles shown in the category strip.
    const QStringList& categoryArray() const { return categoryArray_; }
    // Fills stickerList with the category's stickers (ratioIndex 1 each); a position without a
    // category gives an empty list.
    void loadCategory(int index);
    int loadedCategory() const { return loadedCategory_; }
    const QList<ProjectPtr>& stickerList() const { return stickerList_; }

    // The shipped movie the sticker's preview loops: its first content's file; empty when the
    // sticker has no layer or no content.
    QString previewFile(int item) const;
    // The sticker layer handed to the editor when item is chosen; null for a wrong position.
    MediaInfoPtr stickerAt(int item) const;

    // A grid cell: a square sized for three per row.
    static double gridCellSide(double gridWidth);
    // A strip cell: twice as wide as the strip is high.
    static QSizeF stripCellSize(double stripHeight);
    // A cell of the category strip of that size holding count titles, at least least wide: where
    // they do not all fit, the cells widen so that the strip's end cuts one through its middle,
    // never at a cell's edge, which would read as the last category.
    static QSizeF categoryCellSize(QSizeF strip, int count, double least);

  private:
    const StickerManager& catalogue_;
    QStringList categoryArray_;
    QList<ProjectPtr> stickerList_;
    int loadedCategory_ = -1;
};

}  // namespace lumvik
