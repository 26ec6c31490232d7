#pragma once
// The file browser: a dialog that walks a folder of the application's storage (the documents
// folder unless told otherwise), previews files by type, deletes and chooses items, and tells its
// delegate what the user chose or that the browser was closed. Each showing builds the screens
// anew from the options. GUI thread.

#include <QDialog>
#include <QList>
#include <QUrl>
#include <memory>
#include <vector>

#include "lumvik/files/Configuration.h"
#include "lumvik/files/FileSpecifications.h"
#include "lumvik/files/widgets/Coordinators.h"

namespace lumvik::files {

class FolderBrowserViewController;

class FolderBrowserViewControllerDelegate {
  public:
    virtual ~FolderBrowserViewControllerDelegate() = default;
    virtual void didFinish(FolderBrowserViewController* browser) = 0;
    virtual void didChooseURLs(FolderBrowserViewController* browser, const QList<QUrl>& urls) = 0;
};

class FolderBrowserViewController : public QDialog, public ItemPresentationCoordinatorDelegate {
    Q_OBJECT
  public:
    // Rooted at the documents folder with no extra file types.
    explicit FolderBrowserViewController(QWidget* parent = nullptr);
    FolderBrowserViewController(const QUrl& initialDirectoryURL, std::vector<ProviderPtr> providers,
                                QWidget* parent = nullptr);

    QUrl initialDirectoryURL;
    bool canRemoveFiles = true;
    bool canRemoveDirectories = true;
    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool allowsMultipleSelection = true;
    std::vector<Filter> fileFilters;
    std::vector<Filter> ignoredFileFilters;
    FolderBrowserViewControllerDelegate* delegate = nullptr;  // not owned
    std::vector<ProviderPtr> fileSpecificationProviders;

    ItemPresentationCoordinator* coordinator() const { return coordinator_.get(); }
    NavigationController* navigationController() const { return navigationController_; }

    // ItemPresentationCoordinatorDelegate
    void didChooseItems(const ItemList& items) override;
    void didFinish() override;

    // Every way of closing without a choice ends with the delegate's didFinish, once.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void viewWillAppear();
    void viewDidDisappear();

    NavigationController* navigationController_;
    std::unique_ptr<ItemPresentationCoordinator> coordinator_;
    bool finished_ = false;
};

}  // namespace lumvik::files
