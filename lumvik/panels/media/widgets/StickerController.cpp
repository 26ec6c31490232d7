#include "lumvik/panels/media/widgets/StickerController.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include "lumvik/panels/base/widgets/CellStrip.h"

namespace lumvik {

StickerController::StickerController(const StickerManager& catalogue, QWidget* parent)
    : QDialog(parent), content_(new StickerPickerContent(catalogue, true, this)) {
    setObjectName(QStringLiteral("StickerController"));
    setModal(true);
    setStyleSheet(QStringLiteral("#StickerController { background: #14141a; }"));
    auto* layout = new QVBoxLayout(this);
    // The margins are the screen's own area: a click there closes it.
    layout->setContentsMargins(16, 60, 16, 16);
    layout->addWidget(content_);
    resize(390, 620);
    connect(content_, &StickerPickerContent::chosen, this, [this] { leave(); });
    content_->loadCategory(0);
}

void StickerController::setVisible(bool visible) {
    // Placed before the dialog would centre itself, with guessed frames, off by a few pixels.
    if (visible && parentWidget()) setGeometry(parentWidget()->window()->geometry());
    QDialog::setVisible(visible);
}

void StickerController::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    content_->selectCategory(0);
}

void StickerController::mouseReleaseEvent(QMouseEvent* event) {
    // A touch that ends on the screen itself, outside the lists.
    if (childAt(event->position().toPoint()) == nullptr) {
        leave();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

void StickerController::backAction() {
    leave();
}

void StickerController::leave() {
    content_->stopAllPreviews();
    accept();
}

}  // namespace lumvik
