#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <optional>

#include "lumvik/storedform/StoredFile.h"
#include "platform/foundation/Isolated.h"

namespace lumvik {

namespace {

const QByteArray kRaise = "raise\n";

// How long a later start looks for the running program's socket: that program listens only
// once it holds the lock, a moment after it took it.
constexpr int kAskForMs = 5000;

// How many times a start looks again after moving an entry aside or finding the lock's file
// replaced under it, before it gives up on the lock.
constexpr int kTakeTries = 5;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Names the lock and the socket after the folder and the user, so that programs on other folders
// (and other users' programs, which share the temporary folder) never meet.
QString folderKey(const QString& documents) {
    const QFileInfo folder(documents);
    const QString canonical = folder.canonicalFilePath();
    const QByteArray id = QByteArray::number(::getuid()) + '\0' +
                          (canonical.isEmpty() ? folder.absoluteFilePath() : canonical).toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex().left(16));
}

}  // namespace

SingleInstance::SingleInstance(const QString& documents)
    : documents_(documents), serverName_(QStringLiteral("lumvik-%1").arg(folderKey(documents))) {
    QObject::connect(&server_, &QLocalServer::newConnection, this, [this] { answer(); });
}

SingleInstance::~SingleInstance() {
    release();
}

SingleInstance::Taken SingleInstance::takeLock() {
    const QByteArray path = QFile::encodeName(lockPath_);
    // Looked at before it is opened: opening a device or a pipe could do anything, or wait.
    struct stat entry {};
    if (::lstat(path.constData(), &entry) == 0 && !S_ISREG(entry.st_mode)) return Taken::notAFile;
    // Whatever was slipped in since is not followed (a link) nor waited on (a pipe).
    const int fd = ::open(path.constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == ELOOP || errno == EISDIR || errno == ENXIO) return Taken::notAFile;
        lockError_ = errno;
        return Taken::failed;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Taken::notAFile;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) return Taken::held;
        lockError_ = why;
        return Taken::failed;
    }
    // A program that lets go removes its file: a lock on a file that is no longer there, or no
    // longer under that name, guards nothing.
    struct stat named {};
    if (::stat(path.constData(), &named) != 0 || !sameFile(named, opened)) {
        ::close(fd);
        return Taken::replaced;
    }
    // For whoever looks: which process holds it.
    const QByteArray holder = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, holder.constData(), size_t(holder.size()), 0) != holder.size())
        qWarning().noquote() << QStringLiteral("SingleInstance: cannot write the lock's holder");
    lockFd_ = fd;
    return Taken::taken;
}

SingleInstance::Claim SingleInstance::refuse(const QString& why) {
    message_ = QCoreApplication::translate(
                   "SingleInstance",
                   "The documents folder %1 cannot be locked (%2), so another Lumvik could "
                   "be using it: nothing will be saved over its saved projects or favourite "
                   "fonts.")
                   .arg(platform::isolated(QDir::toNativeSeparators(documents_)), why);
    return Claim::unlocked;
}

SingleInstance::Claim SingleInstance::claim() {
    QDir().mkpath(documents_);
    lockPath_ = QDir(documents_).filePath(QStringLiteral("projects.lock"));
    Taken taken = Taken::failed;
    for (int tries = 0; tries < kTakeTries; ++tries) {
        taken = takeLock();
        if (taken == Taken::notAFile) {
            QString error;
            const std::optional<QString> aside =
                moveAside(lockPath_, QStringLiteral("not-a-file"), &error);
            if (!aside)
                return refuse(
                    QCoreApplication::translate(
                        "SingleInstance", "%1 is not a regular file and cannot be moved aside")
                        .arg(platform::isolated(QStringLiteral("projects.lock"))));
            movedAside_ = *aside;
            qWarning().noquote()
                << QStringLiteral("SingleInstance: %1 was not a regular file; moved aside as %2")
                       .arg(QDir::toNativeSeparators(lockPath_), *aside);
            continue;
        }
        if (taken != Taken::replaced) break;
    }
    if (taken == Taken::held) {
        askRunningProgram();
        return Claim::another;
    }
    if (taken != Taken::taken)
        return refuse(
            lockError_ == EACCES || lockError_ == EPERM || lockError_ == EROFS
                ? QCoreApplication::translate("SingleInstance", "permission denied")
                : QCoreApplication::translate("SingleInstance", "the lock file cannot be made"));
    // A socket left by a program that was killed would refuse the name: the lock says it is dead.
    QLocalServer::removeServer(serverName_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(serverName_))
        qWarning().noquote() << QStringLiteral("SingleInstance: cannot listen for later starts: %1")
                                    .arg(server_.errorString());
    return Claim::sole;
}

QString SingleInstance::movedAsideNotice() const {
    if (movedAside_.isEmpty()) return {};
    return QCoreApplication::translate(
               "SingleInstance",
               "%1 in the documents folder was not a regular file; it was moved aside as %2.")
        .arg(platform::isolated(QStringLiteral("projects.lock")),
             platform::isolated(movedAside_));
}

void SingleInstance::release() {
    server_.close();
    if (lockFd_ < 0) return;
    // Removed while still held, and only when the name is still this lock's.
    const QByteArray path = QFile::encodeName(lockPath_);
    struct stat named {
    }, held{};
    if (::stat(path.constData(), &named) == 0 && ::fstat(lockFd_, &held) == 0 &&
        sameFile(named, held))
        ::unlink(path.constData());
    ::close(lockFd_);
    lockFd_ = -1;
}

void SingleInstance::askRunningProgram() {
    const QDeadlineTimer deadline(kAskForMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(500)) {
            socket.write(kRaise);
            if (socket.waitForBytesWritten(1000)) {
                socket.disconnectFromServer();
                message_ = QCoreApplication::translate(
                    "SingleInstance",
                    "Lumvik is already running; its window is brought to the front.");
                return;
            }
        }
        QThread::msleep(100);
    }
    message_ = QCoreApplication::translate(
                   "SingleInstance", "Lumvik is already running with the documents folder %1.")
                   .arg(platform::isolated(QDir::toNativeSeparators(documents_)));
}

void SingleInstance::answer() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // One request per connection; anything else is ignored.
        const auto read = [this, socket] {
            if (!socket->canReadLine()) return;
            if (socket->readLine(64) == kRaise && raise) raise();
            socket->disconnectFromServer();
        };
        QObject::connect(socket, &QLocalSocket::readyRead, this, read);
        read();
    }
}

}  // namespace lumvik
