/*
 * Collects the regular files that processes hold open for writing, by walking the descriptor links
 * under procRoot once, at construction. Files are remembered by device and inode, so holds()
 * recognises one under any hard link or symlink. A file opened after construction is not noticed.
 */
#include "platform/photos/OpenWriters.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cctype>

namespace platform::photos {

OpenWriters::OpenWriters(const QString& procRoot) {
    const QByteArray root = QFile::encodeName(procRoot);
    DIR* processes = opendir(root.constData());
    if (!processes) return;
    while (const dirent* process = readdir(processes)) {
        // Process directories are named by number; entries such as "self" are passed over.
        if (!std::isdigit(uchar(process->d_name[0]))) continue;
        const QByteArray fds = root + '/' + process->d_name + "/fd";
        DIR* open = opendir(fds.constData());
        if (!open) continue;  // another user's, or gone meanwhile
        const int dir = dirfd(open);
        while (const dirent* fd = readdir(open)) {
            if (fd->d_name[0] == '.') continue;
            // The link's own permission bits are the descriptor's access: write when it writes.
            struct stat link {};
            if (fstatat(dir, fd->d_name, &link, AT_SYMLINK_NOFOLLOW) != 0 ||
                !(link.st_mode & S_IWUSR))
                continue;
            struct stat target {};
            // This call follows the link, unlike the one above, and drops pipes, sockets and
            // devices.
            if (fstatat(dir, fd->d_name, &target, 0) == 0 && S_ISREG(target.st_mode))
                files_.insert({quint64(target.st_dev), quint64(target.st_ino)});
        }
        closedir(open);
    }
    closedir(processes);
}

// A path that cannot be examined counts as not held.
bool OpenWriters::holds(const QString& path) const {
    if (files_.isEmpty()) return false;
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0) return false;
    return files_.contains({quint64(status.st_dev), quint64(status.st_ino)});
}

}  // namespace platform::photos
