#pragma once
// Tells which watched folders changed: entries made, removed, renamed, or files written and
// closed in place (a photo rewritten keeps its name). Uses inotify directly, as
// QFileSystemWatcher leaves out writes. Hidden entries and files that are no media are ignored.
// Made and used on one thread, whose event loop delivers the signals.

#include <QHash>
#include <QObject>
#include <QStringList>

class QSocketNotifier;

namespace platform::photos {

class FolderWatcher : public QObject {
    Q_OBJECT
  public:
    explicit FolderWatcher(QObject* parent = nullptr);
    ~FolderWatcher() override;

    // Watches exactly these folders from now on.
    void setFolders(const QStringList& folders);
    QStringList folders() const { return pathsByWatch_.values(); }

  signals:
    void folderChanged(const QString& folder);
    // A file was made, closed after writing, or renamed into the folder: complete, as far as
    // anyone can tell. Written to again, it is told as still being written.
    void fileCompleted(const QString& path);
    void fileWriting(const QString& path);
    // Events were lost (the kernel's queue overflowed): anything may have changed.
    void overflowed();

  private:
    void readEvents();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QHash<int, QString> pathsByWatch_;
    QHash<QString, int> watchesByPath_;
};

}  // namespace platform::photos
