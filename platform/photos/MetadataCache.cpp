/*
 * Keeps probed assets as rows of one SQLite table, each beside the size and modification time it
 * was read at. The constructor opens the database, and on failure deletes the files and tries once
 * more; the outcome is held in open_, which loadAll() and update() test before doing anything. The
 * connection itself lives in Qt's registry under connectionName_, and each method fetches it from
 * there by name.
 */
#include "platform/photos/MetadataCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>
#include <atomic>

namespace platform::photos {
namespace {

// Bumped when the rows' meaning changes: older databases are dropped and filled again.
constexpr int kSchemaVersion = 1;

// Qt's registry is shared by the whole process, and adding a connection under a name in use
// replaces the earlier one. The counter gives each object its own name, "photos-metadata-0" first,
// and is atomic so that objects may be made on several threads.
QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("photos-metadata-%1").arg(counter.fetch_add(1));
}

}  // namespace

MetadataCache::MetadataCache(const QString& databasePath, Check check)
    : connectionName_(nextConnectionName()) {
    if (databasePath.isEmpty() || !QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return;
    // SQLite creates a missing database file but not the folder it lies in.
    QDir().mkpath(QFileInfo(databasePath).path());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db.setDatabaseName(databasePath);
    // The check needs the connection that prepare() opens, so it must come second.
    open_ = prepare(db) && (check == Check::none || intact(db));
    if (!open_) {
        // A damaged database is only a cache: start it afresh rather than read every file at
        // every start.
        db.close();
        // The write-ahead log and shared-memory files belong to the old database, so they go with
        // it. The connection is closed first so that nothing still holds them.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(databasePath + suffix);
        open_ = prepare(db);
    }
}

// SQLite may open a file without reading it, so reading user_version is the first real test of its
// contents. The -1 separates a failed read from a new database, which reports 0.
bool MetadataCache::prepare(QSqlDatabase& db) {
    if (!db.open()) return false;
    QSqlQuery query(db);
    int version = -1;
    if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
        version = query.value(0).toInt();
    if (version < 0) return false;
    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // A new database also comes this way, since 0 differs from 1: there is no table to drop, and
    // the version is set.
    if (version != kSchemaVersion) {
        query.exec(QStringLiteral("DROP TABLE IF EXISTS assets"));
        query.exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion));
    }
    return query.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS assets (path TEXT PRIMARY KEY, size INTEGER, modified INTEGER, "
        "type INTEGER, subtypes INTEGER, width INTEGER, height INTEGER, created INTEGER, "
        "createdOffset INTEGER, duration REAL)"));
}

// A sound database answers with the single row "ok"; the argument 1 stops the check at the first
// problem.
bool MetadataCache::intact(QSqlDatabase& db) {
    QSqlQuery query(db);
    return query.exec(QStringLiteral("PRAGMA quick_check(1)")) && query.next() &&
           query.value(0).toString() == QLatin1String("ok");
}

MetadataCache::~MetadataCache() {
    { QSqlDatabase::database(connectionName_, false).close(); }
    // Qt expects no QSqlDatabase handle to remain when a connection is removed, so the one used
    // for closing is confined to the block above.
    QSqlDatabase::removeDatabase(connectionName_);
}

QHash<QString, CachedAsset> MetadataCache::loadAll() {
    QHash<QString, CachedAsset> rows;
    if (!open_) return rows;
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT path, size, modified, type, subtypes, width, height, "
                                   "created, createdOffset, duration FROM assets")))
        return rows;
    while (query.next()) {
        auto asset = std::make_shared<Asset>();
        asset->localIdentifier = query.value(0).toString();
        asset->fileSize = query.value(1).toLongLong();
        const qint64 modified = query.value(2).toLongLong();
        asset->modificationDate = QDateTime::fromMSecsSinceEpoch(modified);
        asset->mediaType = MediaType(query.value(3).toInt());
        asset->mediaSubtypes = query.value(4).toUInt();
        asset->pixelWidth = query.value(5).toInt();
        asset->pixelHeight = query.value(6).toInt();
        const qint64 created = query.value(7).toLongLong();
        // Seconds east of UTC, or null: 7200 restores the date at UTC+2, while null gives the same
        // instant in local time.
        const QVariant offset = query.value(8);
        // An EXIF offset was given: keep it, so the date reads as it was taken.
        asset->creationDate =
            offset.isNull() ? QDateTime::fromMSecsSinceEpoch(created)
                            : QDateTime::fromMSecsSinceEpoch(created, QTimeZone(offset.toInt()));
        asset->duration = query.value(9).toDouble();
        rows.insert(asset->localIdentifier, CachedAsset{{asset->fileSize, modified}, asset});
    }
    return rows;
}

void MetadataCache::update(const std::vector<CachedAsset>& stored, const QStringList& removed) {
    if (!open_ || (stored.empty() && removed.isEmpty())) return;
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    // One transaction spares a separate commit for each row.
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO assets (path, size, modified, type, subtypes, width, height, "
        "created, createdOffset, duration) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Values are bound by position, so their order must match the column list above; after exec()
    // binding starts again at the first placeholder.
    for (const CachedAsset& row : stored) {
        const Asset& a = *row.asset;
        insert.addBindValue(a.localIdentifier);
        insert.addBindValue(row.stamp.size);
        insert.addBindValue(row.stamp.modifiedMs);
        insert.addBindValue(int(a.mediaType));
        insert.addBindValue(a.mediaSubtypes);
        insert.addBindValue(a.pixelWidth);
        insert.addBindValue(a.pixelHeight);
        insert.addBindValue(a.creationDate.toMSecsSinceEpoch());
        // A named time zone is reduced to its offset on that date.
        insert.addBindValue(a.creationDate.timeSpec() == Qt::OffsetFromUTC ||
                                    a.creationDate.timeSpec() == Qt::TimeZone
                                ? QVariant(a.creationDate.offsetFromUtc())
                                : QVariant(QMetaType(QMetaType::Int)));
        insert.addBindValue(a.duration);
        insert.exec();
    }
    // Deletes run after the inserts, so a path in both lists ends up without a row.
    QSqlQuery erase(db);
    erase.prepare(QStringLiteral("DELETE FROM assets WHERE path = ?"));
    for (const QString& path : removed) {
        erase.addBindValue(path);
        erase.exec();
    }
    db.commit();
}

}  // namespace platform::photos
