/*
 * Derives the rows of a folder list from the folder's children and tracks what is selected in it.
 * The constructor filters the children once into allItems_; a new search text or sort mode
 * rebuilds itemsToDisplay_ from there, so clearing a search brings everything back. The selection
 * is kept as items, not rows, because a rebuild can move the rows. Deletion goes through the file
 * service, and rows disappear when ItemsDeleted reports them, not when the deletion is asked for.
 * didChangeItems and didChangeState are sent after the change, so the delegate can read the new
 * state at once.
 */
#include "lumvik/files/DirectoryContentViewModel.h"

#include <QCollator>
#include <QCoreApplication>
#include <algorithm>
#include <numeric>

#include "lumvik/files/DateTexts.h"
#include "lumvik/files/Paths.h"

namespace lumvik::files {

namespace {

// An empty list matches nothing, which is why applyFileFilters returns early for one: it would
// otherwise drop every file.
bool anyMatches(const std::vector<Filter>& filters, const Item& file) {
    return std::any_of(filters.begin(), filters.end(),
                       [&](const Filter& f) { return f.matches(file); });
}

// White space at both ends, but not line breaks.
QString trimmedName(const QString& name) {
    auto blank = [](QChar c) {
        return c.isSpace() && c != u'\n' && c != u'\r' && c != QChar(0x2028) &&
               c != QChar(0x2029) && c != QChar(0x0B) && c != QChar(0x0C) && c != QChar(0x85);
    };
    // For " a b " start stops at 1 and end at 4, and mid(1, 3) gives "a b". A name made of blanks
    // alone ends with start equal to end and gives an empty string.
    qsizetype start = 0, end = name.size();
    while (start < end && blank(name.at(start))) ++start;
    while (end > start && blank(name.at(end - 1))) --end;
    return name.mid(start, end - start);
}

template <class T>
void removeFirstWithURL(std::vector<T>& list, const QUrl& url) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& i) { return i.url == url; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

DirectoryContentViewModel::DirectoryContentViewModel(
    const LoadedItem& folder, std::shared_ptr<const FileSpecifications> specs,
    Configuration configuration, std::shared_ptr<FileService> fileService)
    : url_(folder.url),
      configuration_(std::move(configuration)),
      specs_(std::move(specs)),
      fileService_(std::move(fileService)) {
    // Read from the member, as the parameter has been moved from by now.
    const auto& filtering = configuration_.filteringConfiguration;
    allItems_ = removeIgnoredItems(applyFileFilters(folder.children(), filtering.fileFilters),
                                   filtering.ignoredFileFilters);
    itemsToDisplay_ = sortItems(search(allItems_, {}), SortMode::name);
    // With this as the receiver, Qt drops the connection when the model is destroyed.
    connect(ItemsDeleted::center(), &ItemsDeleted::posted, this,
            &DirectoryContentViewModel::handleItemsDeletedNotification);
}

std::function<void(SortMode)> DirectoryContentViewModel::sortModeChangeAction() {
    QPointer<DirectoryContentViewModel> self(this);
    return [self](SortMode mode) {
        if (self) self->setSortMode(mode);
    };
}

void DirectoryContentViewModel::setSortMode(SortMode mode) {
    sortMode_ = mode;
    refreshItemsToDisplay();
}

void DirectoryContentViewModel::setEditing(bool editing) {
    // Setting the current mode again must not clear the selection.
    if (editing == isEditing_) return;
    isEditing_ = editing;
    selectedItems_.clear();
    if (delegate) delegate->didChangeState();
}

QString DirectoryContentViewModel::editActionTitle() const {
    return isEditing_ ? QCoreApplication::translate("FolderBrowser", "Cancel")
                      : QCoreApplication::translate("FolderBrowser", "Select");
}

void DirectoryContentViewModel::recompute() {
    // No query and a query of blanks both become empty text, which search takes as no search.
    const QString text = searchQuery_.value_or(QString()).trimmed();
    itemsToDisplay_ = sortItems(search(allItems_, text), sortMode_);
}

void DirectoryContentViewModel::setSearchQuery(const std::optional<QString>& text) {
    searchQuery_ = text;
    recompute();
    if (delegate) delegate->didChangeItems();
}

void DirectoryContentViewModel::refreshItemsToDisplay() {
    recompute();
    if (delegate) delegate->didChangeItems();
}

ItemViewModel DirectoryContentViewModel::itemViewModel(int row) const {
    const Item& i = item(row);
    return ItemViewModel{i, specs_->providerForURL(i.url), lastPathComponent(i.url),
                         subtitleText(i.modificationDate),
                         i.type == ItemType::directory ? AccessoryType::disclosureIndicator
                                                       : AccessoryType::detailButton};
}

std::optional<int> DirectoryContentViewModel::indexPathOfItem(const Item& wanted) const {
    for (size_t i = 0; i < itemsToDisplay_.size(); ++i)
        if (itemsToDisplay_[i] == wanted) return int(i);
    return std::nullopt;
}

std::vector<int> DirectoryContentViewModel::selectedIndexPaths() const {
    std::vector<int> rows;
    for (const Item& selected : selectedItems_)
        if (auto row = indexPathOfItem(selected)) rows.push_back(*row);
    return rows;
}

void DirectoryContentViewModel::selectItem(int row) {
    // A copy, because the delegate may change the displayed list during its call and a reference
    // into that list would dangle.
    const Item picked = item(row);
    if (isEditing_)
        selectedItems_.push_back(picked);
    else if (delegate)
        delegate->didSelectItem(picked);
    // Tested again, since the delegate may have been cleared during the call above.
    if (delegate) delegate->didChangeState();
}

void DirectoryContentViewModel::deselectItem(int row) {
    const Item picked = item(row);
    if (isEditing_)
        removeFirstWithURL(selectedItems_, picked.url);
    else if (delegate)
        delegate->didSelectItem(picked);
    if (delegate) delegate->didChangeState();
}

bool DirectoryContentViewModel::isDeleteActionEnabled() const {
    const auto& a = configuration_.actionsConfiguration;
    if (selectedItems_.empty() || !(a.canRemoveFiles || a.canRemoveDirectories)) return false;
    if (fileService_->isDeletionInProgress()) return false;
    // One item that may not be removed blocks the action: with only canRemoveFiles set, two files
    // and a folder give false.
    return std::all_of(selectedItems_.begin(), selectedItems_.end(), [&](const Item& i) {
        return i.type == ItemType::file ? a.canRemoveFiles : a.canRemoveDirectories;
    });
}

bool DirectoryContentViewModel::isChooseActionEnabled() const {
    const auto& a = configuration_.actionsConfiguration;
    if (selectedItems_.empty() || !(a.canChooseFiles || a.canChooseDirectories)) return false;
    const bool choosable =
        std::all_of(selectedItems_.begin(), selectedItems_.end(), [&](const Item& i) {
            return i.type == ItemType::file ? a.canChooseFiles : a.canChooseDirectories;
        });
    // Without allowsMultipleSelection exactly one item must be selected; two choosable files give
    // false.
    return choosable && (a.allowsMultipleSelection || selectedItems_.size() == 1) &&
           !fileService_->isDeletionInProgress();
}

void DirectoryContentViewModel::deleteItems(const std::vector<int>& rows,
                                            DeleteCompletion completion) {
    ItemList items;
    // Rows are turned into items before anything is removed, because they shift once the list is
    // pruned.
    for (int row : rows) items.push_back(item(row));
    QPointer<DirectoryContentViewModel> self(this);
    // The completion runs even if the model has gone by then; just the delegate call depends on
    // self.
    fileService_->deleteItems(items, [self, completion](const VoidResult& result) {
        if (completion) completion(result);
        if (self && self->delegate) self->delegate->didChangeState();
    });
    // The deletion has been handed over, so the delegate can now ask again which actions are
    // possible and show them disabled while it runs.
    if (delegate) delegate->didChangeState();
}

void DirectoryContentViewModel::handleItemsDeletedNotification(const ItemList& removed) {
    // Taking entries out keeps the order of the rest, so no new search or sort is needed. An item
    // left in allItems_ would come back with the next recompute, and one left in selectedItems_
    // would still count when the actions are checked.
    for (const Item& gone : removed) {
        removeFirstWithURL(itemsToDisplay_, gone.url);
        removeFirstWithURL(allItems_, gone.url);
        removeFirstWithURL(selectedItems_, gone.url);
    }
    if (delegate) delegate->didChangeItems();
}

ItemList DirectoryContentViewModel::applyFileFilters(const ItemList& items,
                                                     const std::vector<Filter>& fileFilters) {
    if (fileFilters.empty()) return items;
    ItemList kept;
    // One matching filter is enough to keep a file, and folders stay whatever the filters say.
    for (const Item& i : items)
        if (i.type == ItemType::directory || anyMatches(fileFilters, i)) kept.push_back(i);
    return kept;
}

ItemList DirectoryContentViewModel::removeIgnoredItems(const ItemList& items,
                                                       const std::vector<Filter>& ignored) {
    if (ignored.empty()) return items;
    ItemList kept;
    for (const Item& i : items)
        if (i.type == ItemType::file && !anyMatches(ignored, i)) kept.push_back(i);
    return kept;
}

ItemList DirectoryContentViewModel::search(const ItemList& items, const QString& trimmedText) {
    if (trimmedText.isEmpty()) return items;
    ItemList kept;
    for (const Item& i : items)
        if (lastPathComponent(i.url).contains(trimmedText, Qt::CaseInsensitive)) kept.push_back(i);
    return kept;
}

ItemList DirectoryContentViewModel::sortItems(const ItemList& items, SortMode mode) {
    // Indices are sorted instead of items, so keys[a] still belongs to items[a] while the order
    // changes. Names c, a, b give the order 1, 2, 0.
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    if (mode == SortMode::name) {
        // Sort keys once per name rather than a collation per comparison.
        QCollator collator;
        std::vector<QCollatorSortKey> keys;
        keys.reserve(items.size());
        for (const Item& i : items)
            keys.push_back(collator.sortKey(trimmedName(lastPathComponent(i.url))));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });
    } else {
        // Newest first; being stable, the sort leaves items with equal dates in the order they
        // came in.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return items[a].modificationDate > items[b].modificationDate;
        });
    }
    ItemList sorted;
    sorted.reserve(items.size());
    for (size_t i : order) sorted.push_back(items[i]);
    return sorted;
}

QString DirectoryContentViewModel::subtitleText(const QDateTime& date, const QDateTime& now) {
    // The absolute value treats a date ahead of now like one behind it. A date 59 minutes away
    // shows its time and one 61 minutes away its date; exactly one hour, 3600000 ms, still shows
    // the time.
    const qint64 distance = qAbs(date.msecsTo(now));
    return distance > 3600 * 1000 ? mediumDateText(date) : mediumTimeText(date);
}

}  // namespace lumvik::files
