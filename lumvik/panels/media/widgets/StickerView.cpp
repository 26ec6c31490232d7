/*
 * Wraps the shared picker content in a panel with a 6 pixel margin, with stopOnLoad off so that a
 * category load does not first stop the previews.
 */
#include "lumvik/panels/media/widgets/StickerView.h"

#include <QVBoxLayout>

namespace lumvik {

StickerView::StickerView(const StickerManager& catalogue, QWidget* parent)
    : BaseToolView(parent), content_(new StickerPickerContent(catalogue, false, this)) {
    setObjectName(QStringLiteral("StickerView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(content_);
}

void StickerView::clearContent() {
    content_->stopAllPreviews();
}

}  // namespace lumvik
