#pragma once
// The browser's options, handed as plain values from the root screen to every coordinator,
// directory screen and directory list; and the process's documents and caches folders.

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <vector>

#include "lumvik/files/Item.h"

namespace lumvik::files {

// One test against a file (folders are decided before any filter runs).
struct Filter {
    enum class Kind {
        extension,
        type,
        lastPathComponent,
        modificationDatePriorTo,
        modificationDatePriorOrEqualTo,
        modificationDatePast,
        modificationDatePastOrEqualTo,
    };
    Kind kind = Kind::extension;
    QString text;                        // extension, lastPathComponent
    ItemType itemType = ItemType::file;  // type
    QDateTime date;                      // the four date cases

    static Filter extension(const QString& e) { return {Kind::extension, e, {}, {}}; }
    static Filter type(ItemType t) { return {Kind::type, {}, t, {}}; }
    static Filter lastPathComponent(const QString& n) {
        return {Kind::lastPathComponent, n, {}, {}};
    }
    static Filter modificationDatePriorTo(const QDateTime& d) {
        return dated(Kind::modificationDatePriorTo, d);
    }
    static Filter modificationDatePriorOrEqualTo(const QDateTime& d) {
        return dated(Kind::modificationDatePriorOrEqualTo, d);
    }
    static Filter modificationDatePast(const QDateTime& d) {
        return dated(Kind::modificationDatePast, d);
    }
    static Filter modificationDatePastOrEqualTo(const QDateTime& d) {
        return dated(Kind::modificationDatePastOrEqualTo, d);
    }

    // Whether a file item matches.
    bool matches(const Item& file) const;

  private:
    static Filter dated(Kind k, const QDateTime& d) { return {k, {}, ItemType::file, d}; }
};

struct ActionsConfiguration {
    bool canRemoveFiles = false;
    bool canRemoveDirectories = false;
    bool canChooseFiles = false;
    bool canChooseDirectories = false;
    bool allowsMultipleSelection = false;
};

struct FilteringConfiguration {
    std::vector<Filter> fileFilters;         // the include list
    std::vector<Filter> ignoredFileFilters;  // the ignore list
};

struct Configuration {
    ActionsConfiguration actionsConfiguration;
    FilteringConfiguration filteringConfiguration;
};

// The documents folder as a folder URL (ending with "/"), computed once per process.
const QUrl& documentDirectoryURL();
// The caches folder the same way; the browser itself does not use it.
const QUrl& cachesDirectoryURL();

}  // namespace lumvik::files
