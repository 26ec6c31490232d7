/*
 * Loads files and folders for the browser and deletes items, doing the disk work in pooled jobs
 * and reporting back on the main thread. load wraps loadNow, which checks an item against the disk
 * before parsing it, while deleteItems tries the items one by one and separates those removed from
 * those that stayed. The end of a deletion has a fixed order: removed items are posted to
 * ItemsDeleted, the in-progress flag is cleared, and then the completion runs.
 */
#include "lumvik/files/FileService.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "lumvik/files/Paths.h"
#include "platform/foundation/Isolated.h"
#include "platform/foundation/PooledJob.h"

namespace lumvik::files {

namespace {

Error platformError(int code, const QString& description) {
    return Error{QStringLiteral("NSCocoaErrorDomain"), code, description, std::nullopt};
}

Error noSuchFile(const QString& path) {
    return platformError(
        260, QCoreApplication::translate("FolderBrowser",
                                         "The file “%1” couldn’t be opened because there is no "
                                         "such file.")
                 .arg(platform::isolated(QFileInfo(path).fileName())));
}

FileAttributes attributesOf(const QFileInfo& info) {
    FileAttributes a;
    a.size = info.size();
    // Some file systems record no birth time; the date then stays unset instead of holding an
    // invalid value.
    if (info.birthTime().isValid()) a.creationDate = info.birthTime();
    if (info.lastModified().isValid()) a.modificationDate = info.lastModified();
    // isDir follows links, so a link to a folder counts as a folder.
    a.fileType = info.isDir() ? ItemType::directory : ItemType::file;
    return a;
}

bool removeEntry(const Item& item) {
    const QString path = localPath(item.url);
    const QFileInfo info(path);
    // exists() follows links and is false for one whose target is gone; the second test lets such
    // a link be removed too.
    if (!info.exists() && !info.isSymLink()) return false;
    // A link to a folder is removed as a link, so the contents of its target survive.
    // removeRecursively returns false if something inside stayed, and the folder then counts as
    // not removed although part of it may be gone.
    if (info.isDir() && !info.isSymLink()) return QDir(path).removeRecursively();
    return QFile::remove(path);
}

QString names(const ItemList& items) {
    QStringList list;
    for (const Item& item : items) list << QStringLiteral("“%1”").arg(lastPathComponent(item.url));
    return list.join(QCoreApplication::translate("FolderBrowser", ", "));
}

}  // namespace

ItemsDeleted* ItemsDeleted::center() {
    static ItemsDeleted* instance = new ItemsDeleted;  // lives as long as the process
    return instance;
}

// The call is queued, so fn runs later from the event loop even when the caller is already on the
// main thread.
void postToMainThread(std::function<void()> fn) {
    // Without an application object there is no GUI thread left to report to.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

std::shared_ptr<LocalStorageFileService> LocalStorageFileService::make() {
    // load and deleteItems call shared_from_this, which needs the object to be owned by a
    // shared_ptr.
    return std::shared_ptr<LocalStorageFileService>(new LocalStorageFileService);
}

Result<LoadedItem> LocalStorageFileService::loadNow(const Item& item) {
    const QString path = localPath(item.url);
    const QFileInfo info(path);
    if (!info.exists()) return Result<LoadedItem>::failure(noSuchFile(path));
    const FileAttributes attributes = attributesOf(info);
    std::optional<Resource> resource;
    // The item's type is what the caller expects; the disk may have changed since, so both
    // branches compare it with what is there now.
    if (item.type == ItemType::file) {
        // Viewers and thumbnails open the file by its path: nothing of it is read here.
        if (info.isDir())
            return Result<LoadedItem>::failure(platformError(
                256,
                QCoreApplication::translate("FolderBrowser", "The file “%1” couldn’t be opened.")
                    .arg(platform::isolated(info.fileName()))));
        resource = item.parse(attributes, std::nullopt);
    } else {
        if (!info.isDir())
            return Result<LoadedItem>::failure(platformError(
                256,
                QCoreApplication::translate(
                    "FolderBrowser", "The file “%1” couldn’t be opened because it isn’t a folder.")
                    .arg(platform::isolated(info.fileName()))));
        // Without this test an unreadable folder would look like an empty one.
        if (!info.isReadable() || !info.isExecutable())
            return Result<LoadedItem>::failure(
                platformError(257, QCoreApplication::translate(
                                       "FolderBrowser",
                                       "The folder “%1” couldn’t be opened because you don’t have "
                                       "permission to view it.")
                                       .arg(platform::isolated(info.fileName()))));
        Listing listing;
        // Hidden entries (names beginning with a dot) are skipped; subfolders are not entered.
        QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        // QDir::System also brings in links whose target is gone; isDir is false for them, so they
        // are listed as files. The order is the iterator's own, and sorting is left to
        // DirectoryContentViewModel.
        while (it.hasNext()) {
            it.next();
            const QFileInfo entry = it.fileInfo();
            const bool isDirectory = entry.isDir();
            listing.push_back(ListingEntry{fileURL(entry.absoluteFilePath(), isDirectory),
                                           isDirectory, entry.lastModified()});
        }
        resource = item.parse(attributes, listing);
    }
    if (!resource)
        return Result<LoadedItem>::failure(platformError(
            259, QCoreApplication::translate(
                     "FolderBrowser",
                     "The file “%1” couldn’t be opened because it isn’t in the correct "
                     "format.")
                     .arg(platform::isolated(info.fileName()))));
    return Result<LoadedItem>::success(LoadedItem{item.url, item.type, attributes, *resource});
}

void LocalStorageFileService::load(const Item& item, LoadCompletion completion) {
    // The work item keeps the service alive until it has run.
    auto self = shared_from_this();
    platform::foundation::startPooled([self, item, completion = std::move(completion)] {
        // Held by a shared pointer, so copying the posted function does not copy a whole listing.
        // The completion is called without a test and must not be empty.
        auto outcome = std::make_shared<Result<LoadedItem>>(loadNow(item));
        postToMainThread([completion, outcome] { completion(*outcome); });
    });
}

void LocalStorageFileService::deleteItems(const ItemList& items, DeleteCompletion completion) {
    if (deletionInProgress_) return;
    deletionInProgress_ = true;
    // Held weakly, unlike in load, so a waiting deletion does not keep the service alive.
    std::weak_ptr<LocalStorageFileService> weak = shared_from_this();
    platform::foundation::startPooled([weak, items, completion = std::move(completion)] {
        if (weak.expired()) return;
        ItemList removed, notRemoved;
        // A failure does not stop the loop. If the second of three items fails, removed holds the
        // first and third and notRemoved the second; the two are posted as deleted, yet the
        // completion gets a failure.
        for (const Item& item : items) (removeEntry(item) ? removed : notRemoved).push_back(item);
        postToMainThread([weak, removed, notRemoved, completion] {
            if (!removed.empty()) ItemsDeleted::center()->post(removed);
            // Cleared before the completion, so that the completion may start another deletion and
            // action checks made from it find none in progress.
            if (auto self = weak.lock()) self->deletionInProgress_ = false;
            if (notRemoved.empty()) {
                completion(VoidResult::success({}));
                return;
            }
            // Name what stayed, so the user knows which rows are still true.
            Error error{
                QStringLiteral("FolderBrowser.FileServiceError"), 0,
                QCoreApplication::translate("FolderBrowser", "Could not delete %1.")
                    .arg(platform::isolated(names(notRemoved))),
                FileServiceError{FileServiceError::Kind::removalFailure, removed, notRemoved}};
            completion(VoidResult::failure(std::move(error)));
        });
    });
}

}  // namespace lumvik::files
