#pragma once
// One list of a folder: the sort header, the rows, and in edit mode the checkmarks and a bottom
// toolbar with "Choose" and "Delete". It shows its DirectoryContentViewModel and passes the
// user's choices to its delegate. GUI thread.

#include <QAbstractListModel>
#include <memory>

#include "lumvik/files/DirectoryContentViewModel.h"
#include "lumvik/files/widgets/ViewController.h"

class QToolBar;

namespace lumvik::files {

class ItemListView;
class ItemCell;
class CollectionViewHeader;

class DirectoryContentViewControllerDelegate {
  public:
    virtual ~DirectoryContentViewControllerDelegate() = default;
    virtual void didSelectItem(const Item& item) = 0;
    virtual void didRequestInfo(const Item& item) = 0;
    virtual void didChooseItems(const ItemList& items) = 0;
    virtual void didChangeEditingStatus(bool editing) = 0;
};

// The rows of a view model as a Qt list model; reset whenever the displayed list changes.
class ItemListModel : public QAbstractListModel {
  public:
    explicit ItemListModel(DirectoryContentViewModel* model, QObject* parent)
        : QAbstractListModel(parent), model_(model) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void reload() {
        beginResetModel();
        endResetModel();
    }

  private:
    DirectoryContentViewModel* model_;
};

class DirectoryContentViewController : public ViewController,
                                       public DirectoryContentViewModelDelegate {
    Q_OBJECT
  public:
    explicit DirectoryContentViewController(std::unique_ptr<DirectoryContentViewModel> model,
                                            QWidget* parent = nullptr);
    ~DirectoryContentViewController() override;

    DirectoryContentViewControllerDelegate* delegate = nullptr;  // not owned
    // False for a search results list, which does not own the bar's buttons and title.
    bool updatesVisibleNavigationItem = true;
    DirectoryContentViewModel* viewModel() const { return viewModel_.get(); }
    ItemListView* listView() const { return list_; }
    // Gives the list the keyboard, on its first row when none is current.
    void focusList();
    CollectionViewHeader* header() const { return header_; }
    QToolBar* toolbar() const { return toolbar_; }

    void setEditing(bool editing, bool animated);
    void handleEditButtonTap();
    void handleSelectButtonTap();
    void handleDeleteButtonTap();

    // DirectoryContentViewModelDelegate
    void didChangeItems() override;
    void didChangeState() override;
    void didSelectItem(const Item& item) override;

  private:
    void handleRowClick(int row);
    void updateToolbarItems();

    std::unique_ptr<DirectoryContentViewModel> viewModel_;
    ItemListModel* listModel_;
    ItemListView* list_;
    ItemCell* cell_;
    CollectionViewHeader* header_;
    QToolBar* toolbar_;
    QAction* editAction_ = nullptr;
};

}  // namespace lumvik::files
