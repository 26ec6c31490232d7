#pragma once
// The sticker picker as a panel (the pad layout, the desktop's default): the editor loads
// category 0, selects its title, and lays the panel in at 300 points; each sticker tapped is
// added and the panel stays open. Leaving the panel area stops every preview. GUI thread.

#include "lumvik/panels/base/widgets/BaseToolView.h"
#include "lumvik/panels/media/widgets/StickerPickerContent.h"

namespace lumvik {

class StickerView : public BaseToolView {
    Q_OBJECT
  public:
    static constexpr double panelHeight = 300;

    explicit StickerView(const StickerManager& catalogue, QWidget* parent = nullptr);

    void setDelegate(StickerDelegate* delegate) { content_->setDelegate(delegate); }
    void loadCategory(int index) { content_->loadCategory(index); }
    StickerPickerContent* content() const { return content_; }
    CellStrip* collectionCategory() const { return content_->collectionCategory(); }
    CellStrip* collection() const { return content_->collection(); }

    void clearContent() override;

  private:
    StickerPickerContent* content_;
};

}  // namespace lumvik
