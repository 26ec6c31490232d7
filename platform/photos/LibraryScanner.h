#pragma once
// Walks the picture and video folders (following links, walking a folder once) and makes a
// snapshot of the library. A file is read only
// when neither the previous snapshot nor the metadata cache knows its current version; new
// files are read in parallel. A file that changed within the settle time is held back until
// two scans in a row see it unchanged and it is half the settle time old, or it is closed after
// writing; a file that a process still holds open for writing is held back however long it has
// been left alone, and one whose data ends early (MediaCompleteness), whether it can be read or
// not, is not listed until it changes but named among the snapshot's files cut short; so a
// half-written file is never listed. A whole file that no reader here reads (a recording killed
// before it wrote its index) is named among the unreadable ones, and not read again until it
// changes. Any thread (one scan at a time per cache database).

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/photos/LibrarySnapshot.h"

namespace platform::photos {

struct ScanSettings {
    QStringList roots;            // the picture and video folders (canonical, no duplicates)
    QString databasePath;         // the metadata cache; empty: none
    qint64 settleMs = 2000;       // a file younger than this may still be being written
    QSet<QString> trustedPaths;   // files the library wrote itself: complete when they appear
    QStringList excludedFolders;  // never walked (the cache folder when it is under a root)
    QString procRoot = QStringLiteral("/proc");  // where the open writers are looked up
};

struct ScanFigures {
    int filesSeen = 0;  // media files of the folders walked, and those kept from before
    int filesRead = 0;  // opened and read: neither the previous scan nor the cache knew them
    int fromCache = 0;
    int foldersListed = 0;  // folders whose entries were read
};

// What a scan read of files and found gone, for the metadata cache.
struct CacheChanges {
    std::vector<CachedAsset> stored;
    QStringList removed;
};
// Writes them into the settings' metadata cache (a connection of the calling thread).
void writeCacheChanges(const ScanSettings& settings, const CacheChanges& changes);

// The scans below write the cache themselves unless given later: then its changes are left there,
// for the caller to write once it has handed the snapshot on (the write takes tens of
// milliseconds, which a change waiting to be shown need not wait for).
LibrarySnapshotPtr scanLibrary(const ScanSettings& settings, const LibrarySnapshot* previous,
                               ScanFigures* figures = nullptr, CacheChanges* later = nullptr);

// The previous snapshot with only the given folders listed again (and the folders new under them
// walked whole, those gone dropped). A folder unknown to the previous snapshot is walked from
// the nearest folder above it that it knows.
LibrarySnapshotPtr rescanFolders(const ScanSettings& settings, const LibrarySnapshot& previous,
                                 const QSet<QString>& folders, ScanFigures* figures = nullptr,
                                 CacheChanges* later = nullptr);

}  // namespace platform::photos
