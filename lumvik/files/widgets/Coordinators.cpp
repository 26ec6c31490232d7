/*
 * Turns opened items into screens on the navigation stack. The root coordinator picks a folder or
 * file child by the item's type, starts it and keeps it; the child pushes a LoadingViewController
 * with a builder that makes the real screen from the loaded item. An item selected in a folder
 * screen goes to its directory coordinator and on to the root, which starts the next child with
 * the specifications and configuration it stored. Builders and the deletion answer hold their
 * coordinator through a QPointer, since they may run after it is destroyed.
 */
#include "lumvik/files/widgets/Coordinators.h"

#include <QCoreApplication>

#include "lumvik/files/FileViewModel.h"
#include "lumvik/files/Paths.h"
#include "lumvik/files/widgets/DesktopServices.h"
#include "lumvik/files/widgets/FileViewController.h"
#include "lumvik/files/widgets/ViewerFactory.h"

namespace lumvik::files {

// The directory coordinator.

DirectoryItemPresentationCoordinator::DirectoryItemPresentationCoordinator(
    DirectoryItemPresentationCoordinatorDelegate* delegate, Configuration configuration,
    std::shared_ptr<FileService> fileService, std::shared_ptr<const FileSpecifications> specs,
    NavigationController* navigationController)
    : delegate_(delegate),
      configuration_(std::move(configuration)),
      fileService_(std::move(fileService)),
      fileSpecifications_(std::move(specs)),
      navigationController_(navigationController) {}

// The path decides between the folder and the error screen, not item.type. The stack is read
// before the push: when it is empty the new screen shows the finish button, with one screen or
// more on it the button is hidden, and so it is without a navigation controller.
void DirectoryItemPresentationCoordinator::start(const Item& item, bool animated) {
    // Only the first screen of the stack gets a finish button.
    const bool finishButtonHidden =
        !navigationController_ || !navigationController_->viewControllers().isEmpty();
    ViewController* screen;
    if (isDirectoryPath(item.url)) {
        QPointer<DirectoryItemPresentationCoordinator> self(this);
        screen = new LoadingViewController(
            Item::browsableDirectory(item.url), LocalStorageFileService::make(),
            [self, finishButtonHidden](const LoadedItem& folder) -> ViewController* {
                // The folder may finish loading after the coordinator is gone; the builder then
                // returns null in place of a screen.
                return self ? self->makeDirectoryViewController(folder, finishButtonHidden)
                            : nullptr;
            });
    } else {
        auto* error = new ErrorViewController(
            QCoreApplication::translate("FolderBrowser", "URL is incorrect."), finishButtonHidden);
        error->delegate = this;
        screen = error;
    }
    // Without a navigation controller nobody takes the new screen over, so it is deleted here.
    if (navigationController_)
        navigationController_->pushViewController(screen, animated);
    else
        delete screen;
}

ViewController* DirectoryItemPresentationCoordinator::makeDirectoryViewController(
    const LoadedItem& folder, bool finishButtonHidden) {
    auto* screen = new DirectoryViewController(DirectoryViewModel{
        finishButtonHidden, folder.url, folder, fileSpecifications_, configuration_});
    screen->delegate = this;
    // Remembered so that didSelectItem() can end the search. The QPointer turns null when the
    // screen is destroyed.
    directoryViewController_ = screen;
    return screen;
}

// The item may live in the search results, which ending the search rebuilds: it is copied first.
void DirectoryItemPresentationCoordinator::didSelectItem(const Item& item) {
    const Item chosen = item;
    // The search ends before the delegate hears of the choice, so it is already closed when the
    // next screen is pushed.
    if (directoryViewController_) directoryViewController_->deactivateSearch();
    if (delegate_) delegate_->didSelectItem(chosen);
}

// The information screen is a look aside: back from it, the search and its results are as the
// user left them. The item is copied, as the answer may rebuild the list that holds it.
void DirectoryItemPresentationCoordinator::didRequestInfo(const Item& item) {
    const Item chosen = item;
    if (delegate_) delegate_->didRequestInfo(chosen);
}

void DirectoryItemPresentationCoordinator::didChooseItems(const ItemList& items) {
    if (delegate_) delegate_->didChooseItems(items);
}

void DirectoryItemPresentationCoordinator::didFinish() {
    if (delegate_) delegate_->didFinish();
}

// The file coordinator.

FileItemPresentationCoordinator::FileItemPresentationCoordinator(
    NavigationController* navigationController, std::shared_ptr<FileService> fileService,
    std::shared_ptr<const FileSpecifications> specs, Item item, DesktopServices* desktop)
    : navigationController_(navigationController),
      fileService_(std::move(fileService)),
      fileSpecifications_(std::move(specs)),
      item_(std::move(item)),
      desktop_(desktop) {}

// Loads the item, then wraps the screen that inner builds in the actions container. The callback
// keeps its own copy of inner and may run when this coordinator no longer exists, so inner must
// own what it uses and not capture this. In that case the container gets a null delegate and its
// buttons do nothing.
void FileItemPresentationCoordinator::push(InnerBuilder inner, bool animated) {
    if (!navigationController_) return;
    QPointer<FileItemPresentationCoordinator> self(this);
    auto* screen = new LoadingViewController(
        item_, LocalStorageFileService::make(),
        [self, inner](const LoadedItem& loaded) -> ViewController* {
            ViewController* content = inner(loaded);
            return new ActionsViewController(content, self ? self.data() : nullptr);
        });
    navigationController_->pushViewController(screen, animated);
}

void FileItemPresentationCoordinator::start(bool animated) {
    // The root sends just items of type file here; a folder is a programming error and ends the
    // program.
    if (item_.type != ItemType::file) qFatal("A folder cannot be shown as a file");
    // The builder gets its own shared pointer, which keeps the specifications alive even without
    // this coordinator.
    auto specs = fileSpecifications_;
    push(
        [specs](const LoadedItem& loaded) {
            ViewController* viewer = makeViewController(*specs->providerForURL(loaded.url),
                                                        loaded.url, loaded.attributes);
            // Must be set here, before push() wraps the viewer: the container copies the title in
            // its constructor and that copy is what it shows.
            viewer->navigationItem()->setTitle(lastPathComponent(loaded.url));
            return viewer;
        },
        animated);
}

void FileItemPresentationCoordinator::showInfo(bool animated) {
    // The provider is chosen at once from the item's own URL and then kept by the builder, whereas
    // start() chooses it by the loaded URL.
    ProviderPtr provider = fileSpecifications_->providerForURL(item_.url);
    push(
        [provider](const LoadedItem& loaded) {
            return new FileViewController(FileViewModel(loaded, provider));
        },
        animated);
}

// Needs the navigation controller as the place for alerts as well as the desktop; if either is
// missing, even copying the path is skipped. Opening and showing report failure by returning
// false, which becomes an alert with the file's name; copying has no result to check.
void FileItemPresentationCoordinator::didRequestShare(DesktopAction action) {
    if (!navigationController_ || !desktop_) return;
    const QString path = localPath(item_.url);
    const QString name = lastPathComponent(item_.url);
    switch (action) {
        case DesktopAction::openWithDefaultApplication:
            if (!desktop_->openWithDefaultApplication(path))
                showErrorAlert(QCoreApplication::translate("FolderBrowser",
                                                           "No application is set to open “%1”.")
                                   .arg(name),
                               navigationController_);
            break;
        case DesktopAction::showInFileManager:
            if (!desktop_->showInFileManager(path))
                showErrorAlert(
                    QCoreApplication::translate("FolderBrowser", "No file manager could show “%1”.")
                        .arg(name),
                    navigationController_);
            break;
        case DesktopAction::copyPath:
            desktop_->copyPath(path);
            break;
    }
}

void FileItemPresentationCoordinator::didRequestRemoval() {
    if (navigationController_) navigationController_->popViewController(true);
    QPointer<FileItemPresentationCoordinator> self(this);
    // The answer may come when the coordinator or the navigation controller is gone; a failure is
    // then not shown, as there is no place for the alert.
    fileService_->deleteItems({item_}, [self](const VoidResult& result) {
        if (!self || !self->navigationController_) return;
        if (!result.isSuccess())
            showErrorAlert(result.error().localizedDescription, self->navigationController_);
    });
}

// The root coordinator.

ItemPresentationCoordinator::ItemPresentationCoordinator()
    : desktopServices(DesktopServices::system()),
      fileSpecifications_(std::make_shared<FileSpecifications>()) {}

// Stores the specifications and the configuration for the screens opened later from this one. Both
// are taken by value, so didSelectItem() can pass the members themselves: they are copied before
// they are assigned again.
void ItemPresentationCoordinator::start(const Item& item,
                                        std::shared_ptr<const FileSpecifications> specs,
                                        Configuration configuration, bool animated) {
    if (!navigationController) return;
    fileSpecifications_ = std::move(specs);
    configuration_ = std::move(configuration);
    if (item.type == ItemType::file) {
        auto child = std::make_unique<FileItemPresentationCoordinator>(
            navigationController, LocalStorageFileService::make(), fileSpecifications_, item,
            desktopServices);
        child->start(animated);
        // The child has to outlive this call, because its screens report to it. It stays in the
        // list until clearChildCoordinators() or the end of the root, so opening a folder and then
        // a file in it leaves two children here.
        childCoordinators_.push_back(std::move(child));
    } else {
        auto child = std::make_unique<DirectoryItemPresentationCoordinator>(
            this, configuration_, LocalStorageFileService::make(), fileSpecifications_,
            navigationController);
        child->start(item, animated);
        childCoordinators_.push_back(std::move(child));
    }
}

// Uses the specifications of the latest start(), or the default ones from the constructor before
// that. A missing navigation controller ends the program here, while start() just returns.
void ItemPresentationCoordinator::showInfo(const Item& item) {
    if (!navigationController) qFatal("The browser has no navigation stack");
    auto child = std::make_unique<FileItemPresentationCoordinator>(
        navigationController, LocalStorageFileService::make(), fileSpecifications_, item,
        desktopServices);
    child->showInfo(true);
    childCoordinators_.push_back(std::move(child));
}

// A selected item goes back through start() with the stored choices, so each level of browsing
// gets a coordinator of its own.
void ItemPresentationCoordinator::didSelectItem(const Item& item) {
    start(item, fileSpecifications_, configuration_, true);
}

void ItemPresentationCoordinator::didChooseItems(const ItemList& items) {
    if (delegate) delegate->didChooseItems(items);
}

void ItemPresentationCoordinator::didFinish() {
    if (delegate) delegate->didFinish();
}

}  // namespace lumvik::files
