/*
 * Opens a path for reading once its kind has been checked twice. The look by path gives the reason
 * and keeps known pipes and devices from being opened at all; the look at the descriptor catches
 * an entry swapped in between. The descriptor is closed here on failure and belongs to the QFile
 * on success.
 */
#include "platform/foundation/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>

#include "platform/foundation/FileErrors.h"

namespace platform {

namespace {

QString kindProblem(bool exists, bool folder) {
    if (!exists) return QCoreApplication::translate("RegularFile", "no such file");
    if (folder) return QCoreApplication::translate("RegularFile", "it is a folder");
    return QCoreApplication::translate("RegularFile", "it is not a regular file");
}

}  // namespace

// QFileInfo follows links, so a link to nothing is "no such file", as is an empty path.
QString regularFileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isFile()) return {};
    return kindProblem(!path.isEmpty() && info.exists(), info.isDir());
}

bool openRegularFile(const QString& path, QFile& file, QString* reason) {
    const auto fail = [&](const QString& why) {
        if (reason) *reason = why;
        return false;
    };
    if (QString problem = regularFileProblem(path); !problem.isEmpty()) return fail(problem);
    // Without O_NONBLOCK a pipe put in place meanwhile would block the open itself.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // ENOENT means the entry went after the first look; it gets the same words as one never there.
    if (fd < 0) return fail(errno == ENOENT ? kindProblem(false, false) : fileOpenErrorText(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(kindProblem(true, S_ISDIR(status.st_mode)));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // AutoCloseHandle passes the descriptor to file; after a failed open it is still ours to
    // close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(fileErrorText(file));
    }
    return true;
}

}  // namespace platform
