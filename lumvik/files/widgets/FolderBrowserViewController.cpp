/*
 * Ties the life of the browser's screens to the dialog's visibility: showing it starts the
 * coordinator on the initial folder, hiding it clears the coordinators and the screen stack. A
 * choice ends in accept() and didChooseURLs; the finish button, Escape on the first screen and the
 * window's close button all meet in didFinish.
 */
#include "lumvik/files/widgets/FolderBrowserViewController.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "lumvik/files/Paths.h"

namespace lumvik::files {

FolderBrowserViewController::FolderBrowserViewController(QWidget* parent)
    : FolderBrowserViewController(documentDirectoryURL(), {}, parent) {}

FolderBrowserViewController::FolderBrowserViewController(const QUrl& url,
                                                         std::vector<ProviderPtr> providers,
                                                         QWidget* parent)
    : QDialog(parent), initialDirectoryURL(url), fileSpecificationProviders(std::move(providers)) {
    setObjectName("folderBrowser");
    setWindowTitle(QCoreApplication::translate("FolderBrowser", "Files"));
    resize(420, 720);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    navigationController_ = new NavigationController(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(navigationController_);
    // The coordinator only points at the navigation controller, which is a child widget. Members
    // are destroyed before the base class deletes the children, so the pointer outlives its user.
    coordinator_ = std::make_unique<ItemPresentationCoordinator>();
    coordinator_->navigationController = navigationController_;
    coordinator_->delegate = this;
}

void FolderBrowserViewController::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as when a minimized window is restored.
    // Reacting to them would rebuild the screens and lose the user's place.
    if (!event->spontaneous()) viewWillAppear();
}

void FolderBrowserViewController::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) viewDidDisappear();
}

void FolderBrowserViewController::keyPressEvent(QKeyEvent* event) {
    // Escape goes back one screen; on the first one it closes the browser like its finish button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        navigationController_->viewControllers().size() > 1) {
        navigationController_->popViewController(true);
        return;
    }
    QDialog::keyPressEvent(event);
}

void FolderBrowserViewController::reject() {
    // Escape on the first screen and the window's close button come here.
    didFinish();
}

void FolderBrowserViewController::viewWillAppear() {
    // The same dialog can be shown again, and must then be able to report its end again.
    finished_ = false;
    auto specs = std::make_shared<FileSpecifications>(fileSpecificationProviders);
    // The options are read at each showing, so a caller may set them after construction but before
    // the dialog is shown.
    Configuration configuration{{canRemoveFiles, canRemoveDirectories, canChooseFiles,
                                 canChooseDirectories, allowsMultipleSelection},
                                {fileFilters, ignoredFileFilters}};
    std::optional<Item> item = Item::browsableDirectory(initialDirectoryURL);
    if (!item) {
        // A folder whose date cannot be read: the loading screen reports the missing item.
        navigationController_->pushViewController(
            new LoadingViewController(std::nullopt, LocalStorageFileService::make(), {}), false);
        return;
    }
    coordinator_->start(*item, specs, configuration, false);
}

void FolderBrowserViewController::viewDidDisappear() {
    coordinator_->clearChildCoordinators();
    navigationController_->setViewControllers({}, false);
}

void FolderBrowserViewController::didChooseItems(const ItemList& items) {
    // The URLs are copied before accept(), because that hides the dialog and hiding clears the
    // screens the items may come from.
    QList<QUrl> urls;
    for (const Item& i : items) urls << i.url;
    accept();
    if (delegate) delegate->didChooseURLs(this, urls);
}

void FolderBrowserViewController::didFinish() {
    if (finished_) return;
    finished_ = true;
    // The base class is named explicitly: plain reject() is the override above, which would return
    // here, find finished_ set and leave the dialog open.
    QDialog::reject();
    if (delegate) delegate->didFinish(this);
}

}  // namespace lumvik::files
