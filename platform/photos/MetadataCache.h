#pragma once
// What was read of each media file, kept in a small SQLite database in the cache folder and keyed
// by path, size and modification time, so that a later start lists the library without opening
// a file it has read before. One object is used on one thread only (a Qt SQL connection belongs
// to the thread that opened it); a database that cannot be opened makes every call a no-op.

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <vector>

#include "platform/photos/Asset.h"

namespace platform::photos {

// What identifies one version of a file.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedMs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct CachedAsset {
    FileStamp stamp;
    AssetPtr asset;
};

class MetadataCache {
  public:
    // quick: the database's pages are checked at open (a few milliseconds for a large library),
    // and a damaged database is made afresh.
    enum class Check { none, quick };
    explicit MetadataCache(const QString& databasePath, Check check = Check::none);
    ~MetadataCache();
    MetadataCache(const MetadataCache&) = delete;
    MetadataCache& operator=(const MetadataCache&) = delete;

    bool isOpen() const { return open_; }
    // Every stored row, by path.
    QHash<QString, CachedAsset> loadAll();
    // Adds or replaces rows and deletes the rows of removed paths, in one transaction.
    void update(const std::vector<CachedAsset>& stored, const QStringList& removed);

  private:
    // Opens the database and makes its table; false when it cannot be used.
    static bool prepare(QSqlDatabase& db);
    static bool intact(QSqlDatabase& db);
    QString connectionName_;
    bool open_ = false;
};

}  // namespace platform::photos
