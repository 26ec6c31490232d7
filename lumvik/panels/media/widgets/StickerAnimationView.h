#pragma once
// The sticker animation panel: the templates of the first category of the sticker-animation
// catalogue as looping previews, three to a row, and a slider for the animation's length. A tap
// gives the selected layer the template's animation; the panel stays open. Each opening copies
// the templates afresh; leaving the panel area stops every preview. GUI thread.

#include <QList>

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/media/StickerAnimModel.h"
#include "lumvik/panels/media/StickerAnimationDelegate.h"
#include "lumvik/panels/base/WeakDelegate.h"

class QSlider;

namespace lumvik {

class CellStrip;
class StickerAnimItemCell;

class StickerAnimationView : public BaseToolView {
    Q_OBJECT
  public:
    static constexpr double panelHeight = 300;
    // The slider moves in tenths of a second.
    static constexpr int sliderSteps = 10;

    explicit StickerAnimationView(const StickerAnimManager& catalogue, QWidget* parent = nullptr);

    void setDelegate(StickerAnimationDelegate* delegate) { delegate_.set(delegate); }
    void loadStyles(int index);
    void clearContent() override;
    void reloadContent() override;

    const StickerAnimModel& model() const { return model_; }
    CellStrip* collectionItem() const { return collectionItem_; }
    QSlider* speedSlider() const { return speedSlider_; }
    const QList<StickerAnimItemCell*>& cellArray() const { return cellArray_; }
    // The slider's value in seconds.
    double speedValue() const;

  private:
    void displayCell(int item, QWidget* cell);
    void choose(int item);
    void speedAction();

    StickerAnimModel model_;
    WeakDelegate<StickerAnimationDelegate> delegate_;
    CellStrip* collectionItem_;
    QSlider* speedSlider_;
    QList<StickerAnimItemCell*> cellArray_;
};

}  // namespace lumvik
