#pragma once
// What both forms of the sticker picker show: the category strip over the grid of looping
// sticker previews. A strip tap loads that category; a grid tap hands the sticker to the
// delegate and says so (chosen), so the phone screen can close. The cells that were given a
// preview are remembered until stopAllPreviews. GUI thread.

#include <QList>
#include <QWidget>

#include "lumvik/panels/media/StickerDelegate.h"
#include "lumvik/panels/media/StickerPickerModel.h"
#include "lumvik/panels/base/WeakDelegate.h"

namespace lumvik {

class CellStrip;
class StickerCell;

class StickerPickerContent : public QWidget {
    Q_OBJECT
  public:
    // stopOnLoad: the phone screen stops every preview before a category loads; the panel
    // points its cells at the new movies when the grid reloads instead.
    StickerPickerContent(const StickerManager& catalogue, bool stopOnLoad,
                         QWidget* parent = nullptr);

    void setDelegate(StickerDelegate* delegate) { delegate_.set(delegate); }
    StickerDelegate* delegate() const { return delegate_.get(); }
    // Builds the category's list after the current event, then reloads the grid.
    void loadCategory(int index);
    // Selects the title at index, without animation, scrolled to the start.
    void selectCategory(int index);
    void stopAllPreviews();

    const StickerPickerModel& model() const { return model_; }
    CellStrip* collectionCategory() const { return collectionCategory_; }
    CellStrip* collection() const { return collection_; }
    const QList<StickerCell*>& cellArray() const { return cellArray_; }

  signals:
    void chosen(int item);

  private:
    void displayCell(int item, QWidget* cell);
    void choose(int item);

    StickerPickerModel model_;
    bool stopOnLoad_;
    WeakDelegate<StickerDelegate> delegate_;
    CellStrip* collectionCategory_;
    CellStrip* collection_;
    QList<StickerCell*> cellArray_;
};

}  // namespace lumvik
