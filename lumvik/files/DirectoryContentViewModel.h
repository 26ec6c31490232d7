#pragma once
// The model behind one list of a folder: the include and ignore filters (applied once), the
// search text and sort order that derive the displayed list, the edit mode and selection, which
// actions are possible, the row data, and pruning when ItemsDeleted reports removed items.
// GUI thread only. Rows are plain indices into the displayed list.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "lumvik/files/Configuration.h"
#include "lumvik/files/FileService.h"
#include "lumvik/files/FileSpecifications.h"

namespace lumvik::files {

enum class SortMode { name = 0, date = 1 };

// Accessory of a row: files have a detail button, folders a disclosure indicator.
enum class AccessoryType { detailButton, disclosureIndicator };

struct ItemViewModel {
    Item item;
    ProviderPtr typeProvider;
    QString title;
    QString subtitle;
    AccessoryType accessoryType = AccessoryType::detailButton;
};

class DirectoryContentViewModelDelegate {
  public:
    virtual ~DirectoryContentViewModelDelegate() = default;
    virtual void didChangeItems() = 0;
    virtual void didChangeState() = 0;
    virtual void didSelectItem(const Item& item) = 0;
};

class DirectoryContentViewModel : public QObject {
    Q_OBJECT
  public:
    DirectoryContentViewModel(const LoadedItem& folder,
                              std::shared_ptr<const FileSpecifications> specs,
                              Configuration configuration,
                              std::shared_ptr<FileService> fileService);

    // Not owned; the list that shows this model clears it when it goes.
    DirectoryContentViewModelDelegate* delegate = nullptr;

    // The sort header's action; holds the model weakly.
    std::function<void(SortMode)> sortModeChangeAction();
    SortMode sortMode() const { return sortMode_; }
    // Every call, also with the current mode, stores it and refreshes the displayed list.
    void setSortMode(SortMode mode);

    bool isEditing() const { return isEditing_; }
    // A change empties the selection and reports didChangeState.
    void setEditing(bool editing);
    QString editActionTitle() const;

    const std::optional<QString>& searchQuery() const { return searchQuery_; }
    void setSearchQuery(const std::optional<QString>& text);
    void refreshItemsToDisplay();

    const ItemList& allItems() const { return allItems_; }
    const ItemList& itemsToDisplay() const { return itemsToDisplay_; }
    const ItemList& selectedItems() const { return selectedItems_; }
    const QUrl& url() const { return url_; }
    const Configuration& configuration() const { return configuration_; }
    const std::shared_ptr<const FileSpecifications>& fileSpecifications() const { return specs_; }
    const std::shared_ptr<FileService>& fileService() const { return fileService_; }

    ItemViewModel itemViewModel(int row) const;
    const Item& item(int row) const { return itemsToDisplay_.at(size_t(row)); }
    // The first displayed row showing an item with this URL; none when it is not displayed.
    std::optional<int> indexPathOfItem(const Item& item) const;
    // The rows of the selected items, in selection order; items no longer displayed are skipped.
    std::vector<int> selectedIndexPaths() const;
    void selectItem(int row);
    void deselectItem(int row);

    bool isDeleteActionEnabled() const;
    bool isChooseActionEnabled() const;
    // Deletes the displayed items at rows; completion first, then didChangeState.
    void deleteItems(const std::vector<int>& rows, DeleteCompletion completion);

    // The pure steps of the displayed list.
    static ItemList applyFileFilters(const ItemList& items, const std::vector<Filter>& fileFilters);
    static ItemList removeIgnoredItems(const ItemList& items, const std::vector<Filter>& ignored);
    static ItemList search(const ItemList& items, const QString& trimmedText);
    static ItemList sortItems(const ItemList& items, SortMode mode);
    static QString subtitleText(const QDateTime& date,
                                const QDateTime& now = QDateTime::currentDateTime());

  private:
    void handleItemsDeletedNotification(const ItemList& removed);
    void recompute();

    SortMode sortMode_ = SortMode::name;
    bool isEditing_ = false;
    std::optional<QString> searchQuery_;
    ItemList selectedItems_;
    ItemList allItems_;
    ItemList itemsToDisplay_;
    QUrl url_;
    Configuration configuration_;
    std::shared_ptr<const FileSpecifications> specs_;
    std::shared_ptr<FileService> fileService_;
};

}  // namespace lumvik::files
