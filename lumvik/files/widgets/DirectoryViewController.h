#pragma once
// The screen of one folder: a search field at the top, the folder's list below it, a second list
// for search results shown while there is search text, and on the browser's first screen a finish
// button. Passes the lists' choices to its delegate (the directory coordinator). GUI thread.

#include "lumvik/files/DirectoryViewModel.h"
#include "lumvik/files/widgets/DirectoryContentViewController.h"

class QLineEdit;
class QStackedWidget;

namespace lumvik::files {

class DirectoryViewControllerDelegate {
  public:
    virtual ~DirectoryViewControllerDelegate() = default;
    virtual void didSelectItem(const Item& item) = 0;
    virtual void didRequestInfo(const Item& item) = 0;
    virtual void didChooseItems(const ItemList& items) = 0;
    virtual void didFinish() = 0;
};

class DirectoryViewController : public ViewController,
                                public DirectoryContentViewControllerDelegate {
    Q_OBJECT
  public:
    explicit DirectoryViewController(DirectoryViewModel viewModel, QWidget* parent = nullptr);

    DirectoryViewControllerDelegate* delegate = nullptr;  // not owned
    const DirectoryViewModel& viewModel() const { return viewModel_; }
    QLineEdit* searchBar() const { return searchBar_; }
    DirectoryContentViewController* directoryContentViewController() const { return content_; }
    DirectoryContentViewController* searchResultsController() const { return results_; }
    bool isSearchActive() const;
    // Ends the search: the text goes and the folder's list shows again.
    void deactivateSearch();

    void handleFinishButtonTap();
    void searchBarTextDidBeginEditing();

    // DirectoryContentViewControllerDelegate
    void didSelectItem(const Item& item) override;
    void didRequestInfo(const Item& item) override;
    void didChooseItems(const ItemList& items) override;
    void didChangeEditingStatus(bool editing) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void showList(DirectoryContentViewController* list);

    DirectoryViewModel viewModel_;
    QLineEdit* searchBar_;
    QWidget* dimmingView_ = nullptr;
    QStackedWidget* lists_;
    DirectoryContentViewController* content_;
    DirectoryContentViewController* results_;
};

}  // namespace lumvik::files
