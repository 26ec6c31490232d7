#include "lumvik/picker/widgets/VXPhotosPickerViewController.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumvik {

VXPhotosPickerViewController::VXPhotosPickerViewController(const VXPhotosPickerConfigure& configure,
                                                           QWidget* parent, PickerServices services)
    : QDialog(parent) {
    setWindowTitle(tr("Photos"));
    resize(480, 760);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    view_ = new VXPhotosPickerView(configure, this, services);
    forwarder_.owner = this;
    view_->setDelegate(&forwarder_);
    layout->addWidget(view_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel =
        buttons->addButton(pickerText(configure.cancelTitle), QDialogButtonBox::RejectRole);
    QPushButton* done =
        buttons->addButton(pickerText(configure.doneTitle), QDialogButtonBox::AcceptRole);
    // The buttons report; they do not close the dialog.
    connect(cancel, &QPushButton::clicked, view_, [this] { view_->cancelButtonTap(); });
    connect(done, &QPushButton::clicked, view_, [this] { view_->doneButtonTap(); });
    buttons->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(buttons);

    PickerController& controller = view_->controller();
    controller.selection().limitReached = [this] {
        if (delegate) delegate->didExceedMaximumNumberOfSelection(this);
        if (didExceedMaximumNumberOfSelection) didExceedMaximumNumberOfSelection(this);
    };
    connect(&controller, &PickerController::albumAccessDenied, this, [this] {
        if (delegate) delegate->handleNoAlbumPermissions(this);
        if (handleNoAlbumPermissions) handleNoAlbumPermissions(this);
    });
    connect(&controller, &PickerController::cameraAccessDenied, this, [this] {
        if (delegate) delegate->handleNoCameraPermissions(this);
        if (handleNoCameraPermissions) handleNoCameraPermissions(this);
    });
}

VXPhotosPickerViewController::~VXPhotosPickerViewController() {
    view_->setDelegate(nullptr);
    view_->controller().selection().limitReached = nullptr;
}

void VXPhotosPickerViewController::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_) return;
    started_ = true;
    view_->startLoading();
}

void VXPhotosPickerViewController::Forwarder::finishWithPHAssets(
    const std::vector<platform::photos::AssetPtr>& assets) {
    if (owner->delegate) owner->delegate->finishWithPHAssets(assets);
}

void VXPhotosPickerViewController::Forwarder::finishWithVXPHAssets(
    const std::vector<VXPHAsset>& assets) {
    if (owner->delegate) owner->delegate->finishWithVXPHAssets(assets);
    if (owner->completionWithVXPHAssets) owner->completionWithVXPHAssets(assets);
}

void VXPhotosPickerViewController::Forwarder::didCancel() {
    if (owner->delegate) owner->delegate->didCancel();
    if (owner->didCancel) owner->didCancel();
}

bool VXPhotosPickerViewController::Forwarder::canSelectAsset(
    const platform::photos::AssetPtr& asset) {
    return owner->delegate ? owner->delegate->canSelectAsset(asset) : true;
}

void VXPhotosPickerViewController::Forwarder::didSelectAsset(const VXPHAsset& asset) {
    // In single-selection mode the dialog closes first and the pick is reported once it has.
    if (owner->view_->configure().singleSelectedMode) owner->accept();
    if (owner->delegate) owner->delegate->didSelectAsset(asset);
}

}  // namespace lumvik
