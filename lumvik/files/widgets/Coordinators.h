/*
 * Ownership runs downwards and reports run upwards: the root owns its children, and a directory
 * child reports to the root through a plain pointer. The navigation controller is held through a
 * QPointer, as it may be destroyed before the coordinators. The root's public fields are set from
 * outside; navigationController has to be set before start(), which otherwise shows nothing.
 */
#pragma once
// What the browser's navigation stack shows. The root coordinator starts a child coordinator for
// every opened item: a folder's pushes a loading screen that becomes the folder's screen, a file's
// pushes its viewer or information screen inside the actions container. The choices of the screens
// travel up through them to the root screen. GUI thread.

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "lumvik/files/Configuration.h"
#include "lumvik/files/FileService.h"
#include "lumvik/files/FileSpecifications.h"
#include "lumvik/files/widgets/ActionsViewController.h"
#include "lumvik/files/widgets/DirectoryViewController.h"
#include "lumvik/files/widgets/LoadingViewController.h"
#include "lumvik/files/widgets/NavigationController.h"

namespace lumvik::files {

class DesktopServices;

// Receives what the root does not handle itself. Selections and requests for information stop at
// the root, which opens the screens for them.
class ItemPresentationCoordinatorDelegate {
  public:
    virtual ~ItemPresentationCoordinatorDelegate() = default;
    virtual void didChooseItems(const ItemList& items) = 0;
    virtual void didFinish() = 0;
};

// Selecting an item or asking for its information makes the root open a screen; the other two
// calls are passed on to the root's own delegate. The item may be a local copy of the caller's, so
// an implementation that needs it later must copy it.
class DirectoryItemPresentationCoordinatorDelegate {
  public:
    virtual ~DirectoryItemPresentationCoordinatorDelegate() = default;
    virtual void didSelectItem(const Item& item) = 0;
    virtual void didRequestInfo(const Item& item) = 0;
    virtual void didChooseItems(const ItemList& items) = 0;
    virtual void didFinish() = 0;
};

// Serves as the delegate of both screens it can push, the folder's and the error screen, so it
// must be kept while they can still report to it.
class DirectoryItemPresentationCoordinator : public QObject,
                                             public DirectoryViewControllerDelegate,
                                             public ErrorViewControllerDelegate {
    Q_OBJECT
  public:
    DirectoryItemPresentationCoordinator(DirectoryItemPresentationCoordinatorDelegate* delegate,
                                         Configuration configuration,
                                         std::shared_ptr<FileService> fileService,
                                         std::shared_ptr<const FileSpecifications> specs,
                                         NavigationController* navigationController);

    void start(const Item& item, bool animated);
    // Null until the folder has loaded, again after its screen is destroyed, and throughout if the
    // error screen was pushed.
    DirectoryViewController* directoryViewController() const { return directoryViewController_; }

    void didSelectItem(const Item& item) override;
    void didRequestInfo(const Item& item) override;
    void didChooseItems(const ItemList& items) override;
    void didFinish() override;

  private:
    ViewController* makeDirectoryViewController(const LoadedItem& folder, bool finishButtonHidden);

    // Not owned; it may be null, and the reports are then dropped.
    DirectoryItemPresentationCoordinatorDelegate* delegate_;
    QPointer<DirectoryViewController> directoryViewController_;
    Configuration configuration_;
    std::shared_ptr<FileService> fileService_;
    std::shared_ptr<const FileSpecifications> fileSpecifications_;
    QPointer<NavigationController> navigationController_;
};

// One file's viewer or information screen and the toolbar actions on it. The actions container
// holds this object by plain pointer, so it must live as long as the container's buttons can be
// tapped.
class FileItemPresentationCoordinator : public QObject, public ActionsViewControllerDelegate {
    Q_OBJECT
  public:
    FileItemPresentationCoordinator(NavigationController* navigationController,
                                    std::shared_ptr<FileService> fileService,
                                    std::shared_ptr<const FileSpecifications> specs, Item item,
                                    DesktopServices* desktop);

    // Pushes the viewer; the item must be a file.
    void start(bool animated);
    // Pushes the information screen.
    void showInfo(bool animated);

    void didRequestShare(DesktopAction action) override;
    // Returns to the folder, then deletes the file; a failure shows the alert.
    void didRequestRemoval() override;

  private:
    using InnerBuilder = std::function<ViewController*(const LoadedItem&)>;
    // The common path of start() and showInfo(), which differ in the inner screen they build.
    void push(InnerBuilder inner, bool animated);

    QPointer<NavigationController> navigationController_;
    std::shared_ptr<FileService> fileService_;
    std::shared_ptr<const FileSpecifications> fileSpecifications_;
    // A copy of its own, used for loading, the desktop actions and the deletion, so the caller's
    // item may go away.
    Item item_;
    // Not owned; when null, the desktop actions do nothing.
    DesktopServices* desktop_;
};

class ItemPresentationCoordinator : public QObject,
                                    public DirectoryItemPresentationCoordinatorDelegate {
    Q_OBJECT
  public:
    ItemPresentationCoordinator();

    ItemPresentationCoordinatorDelegate* delegate = nullptr;  // not owned
    QPointer<NavigationController> navigationController;
    // Starts as DesktopServices::system(). A replacement reaches the file coordinators created
    // after it is set, not the earlier ones.
    DesktopServices* desktopServices;

    void start(const Item& item, std::shared_ptr<const FileSpecifications> specs,
               Configuration configuration, bool animated);
    void showInfo(const Item& item);
    // Destroys the children that screens report to, so those screens must no longer be in use.
    void clearChildCoordinators() { childCoordinators_.clear(); }
    size_t childCoordinatorCount() const { return childCoordinators_.size(); }

    void didSelectItem(const Item& item) override;
    void didRequestInfo(const Item& item) override { showInfo(item); }
    void didChooseItems(const ItemList& items) override;
    void didFinish() override;

  private:
    // QObject is the one base the two kinds of children share, and its virtual destructor lets
    // both be deleted through it.
    std::vector<std::unique_ptr<QObject>> childCoordinators_;
    std::shared_ptr<const FileSpecifications> fileSpecifications_;
    Configuration configuration_;
};

}  // namespace lumvik::files
