/*
 * Tests a file against one browser filter, and gives the documents and caches folders as URLs that
 * are worked out on the first call and then kept.
 */
#include "lumvik/files/Configuration.h"

#include <QStandardPaths>

#include "lumvik/files/Paths.h"
#include "platform/foundation/Bundle.h"

namespace lumvik::files {

bool Filter::matches(const Item& file) const {
    switch (kind) {
        case Kind::extension:
            return pathExtension(files::lastPathComponent(file.url)) == text;
        case Kind::type:
            // Looks at the filter alone: the item is taken to be a file, since folders are set
            // aside before.
            return itemType == ItemType::file;
        case Kind::lastPathComponent:
            return files::lastPathComponent(file.url) == text;
        default:
            break;
    }
    // D = the file's modification date minus the filter's date, to the millisecond.
    const qint64 d = date.msecsTo(file.modificationDate);
    // For a filter at 12:00:00.000 and a file changed at 11:59:59.500, d is -500 and both prior
    // cases match. If either date is invalid, msecsTo returns 0, which matches just the two
    // OrEqual cases.
    switch (kind) {
        case Kind::modificationDatePriorTo:
            return d < 0;
        case Kind::modificationDatePriorOrEqualTo:
            return d <= 0;
        case Kind::modificationDatePast:
            return d > 0;
        default:
            return d >= 0;
    }
}

const QUrl& documentDirectoryURL() {
    static const QUrl url = fileURL(platform::documentsDirectory(), true);
    return url;
}

const QUrl& cachesDirectoryURL() {
    static const QUrl url = [] {
        const QString path = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (path.isEmpty()) qFatal("No caches folder");
        return fileURL(path, true);
    }();
    return url;
}

}  // namespace lumvik::files
