#pragma once
// Reads and deletes the browser's items on local storage. Called on the GUI thread; the file
// system work runs on the program's job pool and every completion comes back on the GUI thread.

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

#include "lumvik/files/Item.h"

namespace lumvik::files {

using LoadCompletion = std::function<void(const Result<LoadedItem>&)>;
using DeleteCompletion = std::function<void(const VoidResult&)>;

class FileService {
  public:
    virtual ~FileService() = default;
    // The completion runs exactly once, later, on the GUI thread.
    virtual void load(const Item& item, LoadCompletion completion) = 0;
    // Dropped without any report while a deletion of this service runs; otherwise the
    // completion runs once on the GUI thread, after ItemsDeleted was posted.
    virtual void deleteItems(const ItemList& items, DeleteCompletion completion) = 0;
    virtual bool isDeletionInProgress() const = 0;
};

// Posted on the GUI thread after a deletion removed at least one item, with the removed items in
// the order they were handed in. Every open directory list listens.
class ItemsDeleted : public QObject {
    Q_OBJECT
  public:
    static ItemsDeleted* center();
    void post(const ItemList& items) { emit posted(items); }
  signals:
    void posted(const lumvik::files::ItemList& items);
};

class LocalStorageFileService : public FileService,
                                public std::enable_shared_from_this<LocalStorageFileService> {
  public:
    static std::shared_ptr<LocalStorageFileService> make();

    void load(const Item& item, LoadCompletion completion) override;
    void deleteItems(const ItemList& items, DeleteCompletion completion) override;
    bool isDeletionInProgress() const override { return deletionInProgress_; }

    // The synchronous body of load, for the worker (and benchmarks).
    static Result<LoadedItem> loadNow(const Item& item);

  private:
    LocalStorageFileService() = default;
    bool deletionInProgress_ = false;  // GUI thread only
};

// Runs fn on the GUI thread, later.
void postToMainThread(std::function<void()> fn);

}  // namespace lumvik::files
