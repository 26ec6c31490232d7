#include "platform/photos/FolderWatcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSocketNotifier>

#include "platform/photos/MediaProbe.h"

namespace platform::photos {
namespace {

// Close-write and modify catch a file rewritten in place; attribute changes catch a file made
// readable. The folder's own removal or move is told to it as a change of itself.
constexpr uint32_t kMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE |
                           IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// Whether an entry's event can change what the library lists. A link to a folder is made and
// removed as a file whose name says nothing: it matters when it leads to a folder now, or when
// the folder it led to is watched under its path.
bool matters(const inotify_event& event, const QString& folder,
             const QHash<QString, int>& watchedFolders) {
    if (event.len == 0) return true;  // the folder itself
    if (event.name[0] == '.') return false;
    if (event.mask & IN_ISDIR) return true;
    const QString name = QFile::decodeName(event.name);
    if (mediaTypeForFileName(name) != MediaType::unknown || !unsupportedKind(name).isEmpty())
        return true;
    const QString path = folder + QLatin1Char('/') + name;
    if (event.mask & (IN_CREATE | IN_MOVED_TO)) return QFileInfo(path).isDir();
    if (event.mask & (IN_DELETE | IN_MOVED_FROM)) return watchedFolders.contains(path);
    return false;
}

}  // namespace

FolderWatcher::FolderWatcher(QObject* parent) : QObject(parent) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) {
        qWarning("photos: cannot watch folders: inotify unavailable");
        return;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FolderWatcher::readEvents);
}

FolderWatcher::~FolderWatcher() {
    if (fd_ >= 0) close(fd_);
}

void FolderWatcher::setFolders(const QStringList& folders) {
    if (fd_ < 0) return;
    const QSet<QString> wanted(folders.begin(), folders.end());
    for (auto it = watchesByPath_.begin(); it != watchesByPath_.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        inotify_rm_watch(fd_, it.value());
        pathsByWatch_.remove(it.value());
        it = watchesByPath_.erase(it);
    }
    for (const QString& folder : folders) {
        if (watchesByPath_.contains(folder)) continue;
        const int wd = inotify_add_watch(fd_, QFile::encodeName(folder).constData(), kMask);
        if (wd < 0) continue;  // gone meanwhile, or the watch limit: the next scan tries again
        // A folder renamed back and forth can come back under a watch that still names its
        // other path.
        if (const QString old = pathsByWatch_.value(wd); !old.isEmpty()) watchesByPath_.remove(old);
        pathsByWatch_.insert(wd, folder);
        watchesByPath_.insert(folder, wd);
    }
}

void FolderWatcher::readEvents() {
    alignas(inotify_event) char buffer[16384];
    QSet<QString> changed;
    QHash<QString, bool> completed;  // by file: closed after writing (true) or written (false)
    bool lost = false;
    for (;;) {
        const ssize_t length = read(fd_, buffer, sizeof buffer);
        if (length <= 0) break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) lost = true;
            if (event->mask & IN_IGNORED) {  // the watch ended: its folder went away
                watchesByPath_.remove(pathsByWatch_.take(event->wd));
                continue;
            }
            const QString folder = pathsByWatch_.value(event->wd);
            if (folder.isEmpty() || !matters(*event, folder, watchesByPath_)) continue;
            changed.insert(folder);
            if (event->len == 0 || (event->mask & IN_ISDIR)) continue;
            const QString name = QFile::decodeName(event->name);
            if (mediaTypeForFileName(name) == MediaType::unknown) continue;  // a link to a folder
            const QString file = folder + QLatin1Char('/') + name;
            // A file linked in whole (a copy made as an unnamed file) is only ever created; one
            // written under its name is modified after that.
            if (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE))
                completed.insert(file, true);
            else if (event->mask & IN_MODIFY)
                completed.insert(file, false);
        }
    }
    if (lost) emit overflowed();
    for (auto it = completed.cbegin(); it != completed.cend(); ++it)
        emit it.value() ? fileCompleted(it.key()) : fileWriting(it.key());
    for (const QString& folder : changed) emit folderChanged(folder);
}

}  // namespace platform::photos
