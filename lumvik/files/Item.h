#pragma once
// Entries of the file browser: a file or a folder at a URL with its modification date, what
// loading one produced, and the outcome of the browser's asynchronous operations. Plain values,
// usable on any thread.

#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace lumvik::files {

enum class ItemType { directory = 0, file = 1 };

// What the file system reports about an entry; absent values are left empty.
struct FileAttributes {
    std::optional<qint64> size;
    std::optional<QDateTime> creationDate;
    std::optional<QDateTime> modificationDate;
    std::optional<ItemType> fileType;
};

struct Item;
// One entry of a folder listing with the facts the listing read ahead.
struct ListingEntry {
    QUrl url;  // ends with "/" for a folder
    bool isDirectory = false;
    QDateTime modificationDate;
};
using Listing = std::vector<ListingEntry>;
using ItemList = std::vector<Item>;
// A folder's resource is its children; a file has none: viewers open it by its path, so
// loading never reads a file's contents.
using Resource = std::variant<std::monostate, ItemList>;
// Turns what the service read into the resource; the listing is given for folders only.
using ParseStep = std::function<std::optional<Resource>(const FileAttributes& attributes,
                                                        const std::optional<Listing>& listing)>;

struct Item {
    QUrl url;
    QDateTime modificationDate;
    ItemType type = ItemType::file;
    ParseStep parse;

    // Nothing when the modification date can be neither taken from attributes nor read.
    static std::optional<Item> make(const QUrl& url,
                                    const std::optional<FileAttributes>& attributes, ItemType type,
                                    ParseStep parse);
    // A folder whose step needs the listing; calling it without one stops the program.
    static std::optional<Item> directory(
        const QUrl& url, const std::optional<FileAttributes>& attributes,
        std::function<std::optional<Resource>(const FileAttributes&, const Listing&)> parse);
    // A file; its step gets no contents (see Resource).
    static std::optional<Item> file(
        const QUrl& url, const std::optional<FileAttributes>& attributes,
        std::function<std::optional<Resource>(const FileAttributes&)> parse);
    // The browser's item for any URL: a folder listing its children with at(), or a file.
    static std::optional<Item> at(const QUrl& url);
    // The same for a listed entry, from the facts the listing read (no further file-system call);
    // nothing when the listing had no modification date for it.
    static std::optional<Item> at(const ListingEntry& entry);
    // The browser's folder item for url (the initial folder, an opened subfolder).
    static std::optional<Item> browsableDirectory(const QUrl& url);

    // Identity is the URL alone.
    bool operator==(const Item& other) const { return url == other.url; }
};

size_t qHash(const Item& item, size_t seed = 0);

struct LoadedItem {
    QUrl url;
    ItemType type = ItemType::file;
    FileAttributes attributes;
    Resource resource;

    const ItemList& children() const;
};

// The service's own failures: a deletion that left items behind, or a load whose service was gone.
struct FileServiceError {
    enum class Kind { removalFailure, loadingFailure };
    Kind kind = Kind::loadingFailure;
    ItemList removedItems;
    ItemList itemsNotRemovedDueToFailure;
};

struct Error {
    QString domain;
    int code = 0;
    QString localizedDescription;
    std::optional<FileServiceError> serviceError;
};

// "Passed URL is incorrect or item at specified URL doesn't exist".
const Error& incorrectItemError();

template <class T>
class Result {
  public:
    static Result success(T value) { return Result(std::move(value)); }
    static Result failure(Error error) { return Result(std::move(error)); }
    bool isSuccess() const { return value_.index() == 0; }
    const T& value() const { return std::get<0>(value_); }
    const Error& error() const { return std::get<1>(value_); }

  private:
    explicit Result(T value) : value_(std::in_place_index<0>, std::move(value)) {}
    explicit Result(Error error) : value_(std::in_place_index<1>, std::move(error)) {}
    std::variant<T, Error> value_;
};

using VoidResult = Result<std::monostate>;

}  // namespace lumvik::files
