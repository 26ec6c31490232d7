#include "app/SingleInstance.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include "platform/foundation/Isolated.h"

namespace lumvik {

namespace {

const QByteArray kRaise = "raise\n";

// How long a later start looks for the running program's socket: that program listens only
// once it holds the lock, a moment after it took it.
constexpr int kAskForMs = 5000;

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

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim() {
    QDir().mkpath(documents_);
    lock_ = std::make_unique<QLockFile>(QDir(documents_).filePath(QStringLiteral("projects.lock")));
    // Only a lock whose owner no longer runs is stale, however old it is.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        if (lock_->error() == QLockFile::LockFailedError) {
            askRunningProgram();
            return Claim::another;
        }
        const QString why =
            lock_->error() == QLockFile::PermissionError
                ? QCoreApplication::translate("SingleInstance", "permission denied")
                : QCoreApplication::translate("SingleInstance", "the lock file cannot be made");
        message_ = QCoreApplication::translate(
                       "SingleInstance",
                       "The documents folder %1 cannot be locked (%2), so another Lumvik could "
                       "be using it: nothing will be saved over its saved projects or favourite "
                       "fonts.")
                       .arg(platform::isolated(QDir::toNativeSeparators(documents_)), why);
        return Claim::unlocked;
    }
    // A socket left by a program that was killed would refuse the name: the lock says it is dead.
    QLocalServer::removeServer(serverName_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(serverName_))
        qWarning().noquote() << QStringLiteral("SingleInstance: cannot listen for later starts: %1")
                                    .arg(server_.errorString());
    return Claim::sole;
}

void SingleInstance::release() {
    server_.close();
    if (lock_) lock_->unlock();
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
