/*
 * Builds the dialog around the picker view and routes its events outward. The view reports to a
 * private forwarder, which passes each call to the dialog's delegate and, for Done and Cancel, to
 * the closures as well. The controller's hooks and signals take the same route for limits, refused
 * access and logging. Delegates and closures are read when an event arrives, so an owner may set
 * or change them after construction. Loading starts with the first show event, and the destructor
 * unhooks all that points back into the dialog before its members go.
 */
#include "lumvik/picker/widgets/VXPhotosPickerViewController.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace lumvik {

VXPhotosPickerViewController::VXPhotosPickerViewController(const VXPhotosPickerConfigure& configure,
                                                           QWidget* parent, PickerServices services)
    : QDialog(parent) {
    setWindowTitle(tr("Photos"));
    resize(480, 760);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    // The dialog is the view's Qt parent and deletes it, while forwarder_ is a plain member, so
    // the view holds a pointer into this object.
    view_ = new VXPhotosPickerView(configure, this, services);
    forwarder_.owner = this;
    view_->setDelegate(&forwarder_);
    layout->addWidget(view_, 1);
    auto* buttons = new QDialogButtonBox(this);
    // The button texts are taken from configure once, here; changing the view's configuration
    // later does not relabel them.
    QPushButton* cancel =
        buttons->addButton(pickerText(configure.cancelTitle), QDialogButtonBox::RejectRole);
    QPushButton* done =
        buttons->addButton(pickerText(configure.doneTitle), QDialogButtonBox::AcceptRole);
    // The buttons report; they do not close the dialog.
    connect(cancel, &QPushButton::clicked, view_, [this] { view_->cancelButtonTap(); });
    connect(done, &QPushButton::clicked, view_, [this] { view_->doneButtonTap(); });
    buttons->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(buttons);

    openFolder = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    PickerController& controller = view_->controller();
    // One answer decides: a set closure hides the delegate's veto entirely, and with neither
    // present every asset may be selected.
    controller.selection().canSelectAsset = [this](const platform::photos::AssetPtr& asset) {
        if (canSelectAsset) return canSelectAsset(asset);
        return delegate ? delegate->canSelectAsset(asset) : true;
    };
    // The log hooks test logDelegate on each call, so it can be attached late or set back to null
    // while the dialog lives.
    controller.log.cameraCellTapped = [this] {
        if (logDelegate) logDelegate->cameraCellTapped(this);
    };
    controller.log.assetSelected = [this](int row) {
        if (logDelegate) logDelegate->assetSelected(this, row);
    };
    controller.log.assetDeselected = [this](int row) {
        if (logDelegate) logDelegate->assetDeselected(this, row);
    };
    controller.log.albumSelected = [this](const QString& title, int row) {
        if (logDelegate) logDelegate->albumSelected(this, title, row);
    };
    // Unlike the veto above, a report goes to both listeners, the delegate first and then the
    // closure. The two access reports below do the same.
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

// Qt deletes the child view in the base class destructor, after forwarder_ and the closures here
// are already destroyed. Without this unhooking, anything the view or its controller reported
// while being torn down would reach dead members.
VXPhotosPickerViewController::~VXPhotosPickerViewController() {
    view_->setDelegate(nullptr);
    PickerController& controller = view_->controller();
    controller.selection().limitReached = nullptr;
    controller.selection().canSelectAsset = nullptr;
    controller.log = PickerController::Log();
}

VXPhotosPickerViewController* VXPhotosPickerViewController::withPHAssets(
    std::function<void(const std::vector<platform::photos::AssetPtr>&)> completion,
    std::function<void()> didCancel, const VXPhotosPickerConfigure& configure, QWidget* parent,
    PickerServices services) {
    // With a null parent nothing deletes the dialog for the caller, who then has to do it.
    auto* dialog = new VXPhotosPickerViewController(configure, parent, services);
    dialog->completionWithPHAssets = std::move(completion);
    dialog->didCancel = std::move(didCancel);
    return dialog;
}

VXPhotosPickerViewController* VXPhotosPickerViewController::withVXPHAssets(
    std::function<void(const std::vector<VXPHAsset>&)> completion, std::function<void()> didCancel,
    const VXPhotosPickerConfigure& configure, QWidget* parent, PickerServices services) {
    auto* dialog = new VXPhotosPickerViewController(configure, parent, services);
    dialog->completionWithVXPHAssets = std::move(completion);
    dialog->didCancel = std::move(didCancel);
    return dialog;
}

void VXPhotosPickerViewController::limitButtonTap() {
    const QStringList folders = view_->controller().libraryFolders();
    if (!folders.isEmpty() && openFolder) openFolder(QUrl::fromLocalFile(folders.first()));
}

void CustomPhotoPickerViewController::customAction() {
    // This calls the delegate directly instead of going through the forwarder, which is why the
    // didCancel closure stays silent here.
    if (delegate) delegate->didCancel();
    reject();
    // Told once the dialog is gone from the screen, and only while it still exists.
    QTimer::singleShot(0, this, [this] {
        if (delegate) delegate->didDismiss();
        if (dismissCompletion) dismissCompletion();
    });
}

void VXPhotosPickerViewController::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog hidden and shown again gets another show event; the flag keeps startLoading() to
    // one call and is set before it, so a nested show event cannot start it twice.
    if (started_) return;
    started_ = true;
    view_->startLoading();
}

// Only the delegate hears this call. The library-asset closure is served from
// finishWithVXPHAssets() below.
void VXPhotosPickerViewController::Forwarder::finishWithPHAssets(
    const std::vector<platform::photos::AssetPtr>& assets) {
    if (owner->delegate) owner->delegate->finishWithPHAssets(assets);
}

void VXPhotosPickerViewController::Forwarder::finishWithVXPHAssets(
    const std::vector<VXPHAsset>& assets) {
    if (owner->delegate) owner->delegate->finishWithVXPHAssets(assets);
    if (owner->completionWithVXPHAssets) owner->completionWithVXPHAssets(assets);
    // Picker assets with no library asset behind them are dropped, so this list can be shorter
    // than the one given above: three picks, one without phAsset, give two. The closure is called
    // even when the list ends up empty.
    if (owner->completionWithPHAssets) {
        std::vector<platform::photos::AssetPtr> library;
        for (const VXPHAsset& asset : assets)
            if (asset.phAsset) library.push_back(asset.phAsset);
        owner->completionWithPHAssets(library);
    }
}

void VXPhotosPickerViewController::Forwarder::didCancel() {
    if (owner->delegate) owner->delegate->didCancel();
    if (owner->didCancel) owner->didCancel();
}

void VXPhotosPickerViewController::Forwarder::didSelectAsset(const VXPHAsset& asset) {
    // In single-selection mode the dialog closes first and the pick is reported once it has.
    if (owner->view_->configure().singleSelectedMode) owner->accept();
    if (owner->delegate) owner->delegate->didSelectAsset(asset);
}

}  // namespace lumvik
