/*
 * Makes the browser's items and the parse steps that later turn a loaded folder into its children.
 * The at() overloads and browsableDirectory go through directory or file, which wrap their step
 * into a ParseStep and leave the date check to make. Nothing recurses at creation: a child folder
 * only carries a step, and its own children are made when that step runs.
 */
#include "lumvik/files/Item.h"

#include <QCoreApplication>

#include "lumvik/files/Paths.h"

namespace lumvik::files {

namespace {

std::optional<Resource> childrenOf(const Listing& listing) {
    ItemList children;
    children.reserve(listing.size());
    // Keeps the listing's order but skips entries for which no item can be made, so the result may
    // be shorter than the listing.
    for (const ListingEntry& entry : listing)
        if (auto child = Item::at(entry)) children.push_back(std::move(*child));
    return Resource(std::move(children));
}

std::optional<Item> atEntry(const QUrl& url, bool isDirectory, const QDateTime& modified) {
    FileAttributes attributes;
    // Set even when modified is invalid: make then finds a date present, does not ask the file
    // system, and gives nothing.
    attributes.modificationDate = modified;
    if (isDirectory)
        return Item::directory(url, attributes, [](const FileAttributes&, const Listing& listing) {
            return childrenOf(listing);
        });
    return Item::file(url, attributes, [](const FileAttributes&) { return Resource(); });
}

}  // namespace

std::optional<Item> Item::make(const QUrl& url, const std::optional<FileAttributes>& attributes,
                               ItemType type, ParseStep parse) {
    QDateTime date;
    if (attributes && attributes->modificationDate)
        date = *attributes->modificationDate;
    else if (url.isLocalFile())
        date = QFileInfo(localPath(url)).lastModified();
    // Also the end for a missing local file, or for a URL that is not local and came without a
    // date.
    if (!date.isValid()) return std::nullopt;
    return Item{url, date, type, std::move(parse)};
}

std::optional<Item> Item::directory(
    const QUrl& url, const std::optional<FileAttributes>& attributes,
    std::function<std::optional<Resource>(const FileAttributes&, const Listing&)> parse) {
    return make(url, attributes, ItemType::directory,
                [parse](const FileAttributes& a, const std::optional<Listing>& listing) {
                    // Must come before *listing, because dereferencing an empty optional is
                    // undefined.
                    if (!listing) qFatal("Urls cannot be equal to nil");
                    return parse(a, *listing);
                });
}

std::optional<Item> Item::file(
    const QUrl& url, const std::optional<FileAttributes>& attributes,
    std::function<std::optional<Resource>(const FileAttributes&)> parse) {
    return make(
        url, attributes, ItemType::file,
        [parse](const FileAttributes& a, const std::optional<Listing>&) { return parse(a); });
}

std::optional<Item> Item::at(const QUrl& url) {
    // isDir follows symbolic links, so a link to a folder becomes a folder item.
    const QFileInfo info(localPath(url));
    // A listed folder already carries its trailing "/"; keep the URL as it was handed in.
    return atEntry(url, info.isDir(), info.lastModified());
}

std::optional<Item> Item::at(const ListingEntry& entry) {
    return atEntry(entry.url, entry.isDirectory, entry.modificationDate);
}

std::optional<Item> Item::browsableDirectory(const QUrl& url) {
    // Nothing here checks that url names a folder. Without attributes, make reads the date itself.
    return directory(url, std::nullopt, [](const FileAttributes&, const Listing& listing) {
        return childrenOf(listing);
    });
}

size_t qHash(const Item& item, size_t seed) {
    // Must use the same field as operator==, since equal items have to hash alike even when their
    // dates differ.
    return qHash(item.url, seed);
}

const ItemList& LoadedItem::children() const {
    // Gives files, whose resource holds no list, something lasting to refer to.
    static const ItemList none;
    const auto* list = std::get_if<ItemList>(&resource);
    return list ? *list : none;
}

const Error& incorrectItemError() {
    // Translated once, on the first call; a translator installed later does not change the text.
    static const Error error{
        QStringLiteral("FolderBrowserDomain"), 1,
        QCoreApplication::translate(
            "FolderBrowser", "Passed URL is incorrect or item at specified URL doesn't exist"),
        std::nullopt};
    return error;
}

}  // namespace lumvik::files
