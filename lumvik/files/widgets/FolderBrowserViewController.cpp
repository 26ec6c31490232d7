#include "lumvik/files/widgets/FolderBrowserViewController.h"

#include <QCoreApplication>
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
    coordinator_ = std::make_unique<ItemPresentationCoordinator>();
    coordinator_->navigationController = navigationController_;
    coordinator_->delegate = this;
}

void FolderBrowserViewController::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) viewWillAppear();
}

void FolderBrowserViewController::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) viewDidDisappear();
}

void FolderBrowserViewController::viewWillAppear() {
    auto specs = std::make_shared<FileSpecifications>(fileSpecificationProviders);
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
    QList<QUrl> urls;
    for (const Item& i : items) urls << i.url;
    accept();
    if (delegate) delegate->didChooseURLs(this, urls);
}

void FolderBrowserViewController::didFinish() {
    reject();
    if (delegate) delegate->didFinish(this);
}

}  // namespace lumvik::files
