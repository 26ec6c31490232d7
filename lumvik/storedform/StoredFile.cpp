#include "lumvik/storedform/StoredFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>

#include "lumvik/global/Global.h"
#include "lumvik/storedform/PropertyList.h"
#include "platform/foundation/FileErrors.h"
#include "platform/foundation/Isolated.h"
#include "platform/foundation/ReplaceableFile.h"

namespace lumvik {

namespace {

// Copies and comparisons of a stored list go this many bytes at a time: a list that cannot be
// read may be of any size, and is never held whole.
constexpr qint64 kPieceBytes = 1 << 20;

// Whether the files at a and b hold the same bytes (false when either cannot be read).
bool sameBytes(const QString& a, const QString& b) {
    QFile first(a), second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) ||
        first.size() != second.size())
        return false;
    for (;;) {
        const QByteArray one = first.read(kPieceBytes), other = second.read(kPieceBytes);
        if (one != other || first.error() != QFileDevice::NoError ||
            second.error() != QFileDevice::NoError)
            return false;
        if (one.isEmpty()) return true;
    }
}

// Whether anything stands at info's path, a link that leads nowhere included.
bool isEntry(const QFileInfo& info) {
    return info.exists() || info.isSymLink();
}

// prefix and the time, as a name not yet used in folder.
QString unusedName(const QDir& folder, const QString& prefix) {
    // Global::timestamp repeats every twelve hours and within a millisecond; never reuse a name.
    const QString stamp = Global::timestamp();
    QString name = prefix + stamp;
    for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
        name = prefix + stamp + QLatin1Char('-') + QString::number(n);
    return name;
}

// The readings in progress, for ReadingMark::abandonAll(), which may run in a signal handler:
// each slot holds, encoded beforehand, the mark's path, the text to leave in it (none: no mark)
// and the text of this reading's own mark. A slot is filled while its state is kFilling and used
// only once it is kMaking (the mark is being made) or kMade.
constexpr int kFree = 0, kFilling = 1, kMaking = 2, kMade = 3;
struct AbandonSlot {
    std::atomic<int> state{kFree};
    char path[4096] = {};
    char text[64] = {};
    size_t textLength = 0;
    char own[64] = {};
    size_t ownLength = 0;
};
AbandonSlot abandonSlots[4];

int takeSlot(const QByteArray& path, const QByteArray& text, const QByteArray& own) {
    if (path.size() >= qsizetype(sizeof AbandonSlot::path) ||
        text.size() > qsizetype(sizeof AbandonSlot::text) ||
        own.size() > qsizetype(sizeof AbandonSlot::own))
        return -1;
    for (int i = 0; i < int(std::size(abandonSlots)); ++i) {
        AbandonSlot& slot = abandonSlots[i];
        int expected = kFree;
        if (!slot.state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(slot.path, path.constData(), size_t(path.size()) + 1);
        std::memcpy(slot.text, text.constData(), size_t(text.size()));
        slot.textLength = size_t(text.size());
        std::memcpy(slot.own, own.constData(), size_t(own.size()));
        slot.ownLength = size_t(own.size());
        slot.state.store(kMaking);
        return i;
    }
    return -1;
}

// Whether the file open at fd holds exactly the text of slot's own mark.
bool holdsOwnMark(int fd, const AbandonSlot& slot) {
    char found[sizeof AbandonSlot::own + 1];
    size_t length = 0;
    while (length < sizeof found) {
        const ssize_t n = ::read(fd, found + length, sizeof found - length);
        if (n <= 0) break;
        length += size_t(n);
    }
    return length == slot.ownLength && std::memcmp(found, slot.own, length) == 0;
}

// The start time of the running process pid (the 22nd field of its /proc stat line, clock ticks
// after boot), or empty when no such process runs.
QByteArray processStartTime(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = stat.read(4096);
    // The name in parentheses may hold spaces and parentheses of its own: count from the last.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return {};
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
}

}  // namespace

bool replaceFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    return replaceFileAtomically(
        path, 1, [&bytes](qsizetype) { return bytes; }, error);
}

bool replaceFileAtomically(const QString& path, qsizetype count,
                           const std::function<QByteArray(qsizetype)>& piece, QString* error,
                           const std::function<bool(QString* reason)>& mayCommit) {
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QCoreApplication::translate("StoredFile", "Cannot write %1: %2")
                         .arg(platform::isolated(QDir::toNativeSeparators(path)), reason);
        return false;
    };
    if (path.isEmpty()) return fail(QCoreApplication::translate("StoredFile", "no file name"));
    QString refused;
    if (!platform::replaceableFile(path, &refused)) return fail(refused);

    // Leaving without commit() removes the temporary file and leaves path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(platform::fileErrorText(file));
    for (qsizetype at = 0; at < count; ++at) {
        const QByteArray bytes = piece(at);
        for (qsizetype done = 0; done < bytes.size();) {
            const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
            if (n <= 0) return fail(platform::fileErrorText(file));
            done += qsizetype(n);
        }
    }
    if (QString refused; mayCommit && !mayCommit(&refused)) return fail(refused);
    if (::fsync(file.handle()) != 0)
        return fail(QCoreApplication::translate("StoredFile", "could not sync the new file"));
    if (!file.commit())
        return fail(
            QCoreApplication::translate("StoredFile", "could not put the new file in place (%1)")
                .arg(platform::fileErrorText(file)));
    return true;
}

bool writeStoredList(const QString& path, const QVariant& value, QString* error) {
    return replaceFileAtomically(path, propertyListToXml(value), error);
}

std::optional<QString> keepBeside(const QString& path, const QString& reason, QString* error) {
    const auto fail = [&](const QString& why) -> std::optional<QString> {
        if (error)
            *error = QCoreApplication::translate("StoredFile", "could not keep a copy of %1: %2")
                         .arg(platform::isolated(QDir::toNativeSeparators(path)), why);
        return std::nullopt;
    };
    const QFileInfo info(path);
    // A pipe, a device, a folder or a link to one holds no list to copy, and a save could not
    // replace it: the entry itself goes aside, so that the next save writes a plain file.
    if (isEntry(info) && !info.isFile()) return moveAside(path, reason, error);
    if (!info.isFile()) return fail(QCoreApplication::translate("StoredFile", "it is not a file"));
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("StoredFile", "it cannot be read"));

    const QDir folder = info.dir();
    const QString prefix = info.fileName() + QLatin1Char('.') + reason + QLatin1Char('-');
    const QFileInfoList kept =
        folder.entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& copy : kept) {
        if (sameBytes(copy.filePath(), path)) return copy.fileName();
    }

    const QString name = unusedName(folder, prefix);
    const qint64 size = source.size();
    bool readFailed = false;
    const auto piece = [&](qsizetype) {
        QByteArray bytes = source.read(kPieceBytes);
        readFailed = readFailed || source.error() != QFileDevice::NoError;
        return bytes;
    };
    QString writeError;
    if (!replaceFileAtomically(folder.filePath(name), qsizetype(size / kPieceBytes + 1), piece,
                               &writeError))
        return fail(writeError);
    // A file that changed size or broke off under the copy is not kept as its copy.
    if (readFailed || !source.atEnd()) {
        QFile::remove(folder.filePath(name));
        return fail(QCoreApplication::translate("StoredFile", "it cannot be read"));
    }
    return name;
}

std::optional<QString> moveAside(const QString& path, const QString& reason, QString* error) {
    const QFileInfo info(path);
    const QDir folder = info.dir();
    const QString name =
        unusedName(folder, info.fileName() + QLatin1Char('.') + reason + QLatin1Char('-'));
    // The entry is renamed whatever it is (a link as a link, never what it points to); QFile's
    // rename would copy a file it cannot rename and refuses folders.
    if (!isEntry(info) || ::rename(QFile::encodeName(path).constData(),
                                   QFile::encodeName(folder.filePath(name)).constData()) != 0) {
        if (error)
            *error = QCoreApplication::translate("StoredFile", "could not move %1 aside")
                         .arg(platform::isolated(QDir::toNativeSeparators(path)));
        return std::nullopt;
    }
    return name;
}

ReadingMark::ReadingMark(const QString& path)
    : list_(path), mark_(path + QStringLiteral(".reading")) {
    const QFileInfo found(mark_);
    // Only a plain file is read: a pipe in the mark's place would hold the start up for ever.
    QFile earlier(mark_);
    if (isEntry(found)) {
        // A mark that cannot be read or parsed (an older one, empty, or one cut short as its
        // reader died writing it) counts as one reading that died.
        const bool plain = found.isFile() && !found.isSymLink();
        const QList<QByteArray> fields = plain && earlier.open(QIODevice::ReadOnly)
                                             ? earlier.read(64).simplified().split(' ')
                                             : QList<QByteArray>();
        bool pidOk = false, startOk = false, countOk = false;
        const qint64 pid = fields.size() == 3 ? fields[0].toLongLong(&pidOk) : 0;
        const QByteArray started = fields.size() == 3 ? fields[1] : QByteArray();
        started.toULongLong(&startOk);
        const int count = fields.size() == 3 ? fields[2].toInt(&countOk) : 0;
        earlier.close();
        if (pidOk && startOk && pid > 0 && processStartTime(pid) == started) {
            readings_ = 0;  // read, and leave the other reader's mark alone
            return;
        }
        readings_ = (countOk && count > 0 ? std::min(count, 1000) : 1) + 1;
    }
    if (earlierReadingsDied()) return;
    const QByteArray self = processStartTime(QCoreApplication::applicationPid());
    const QByteArray own = QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
                           (self.isEmpty() ? QByteArray("0") : self) + ' ' +
                           QByteArray::number(readings_) + '\n';
    // Ended on purpose, this reading leaves the count of the earlier ones, under no process.
    // Registered before the mark is made, so that an end at any moment after leaves that count.
    slot_ = takeSlot(
        QFile::encodeName(mark_),
        readings_ > 1 ? "0 0 " + QByteArray::number(readings_ - 1) + '\n' : QByteArray(), own);
    // Made anew, never written through a link that stands in its place.
    QFile::remove(mark_);
    QFile mark(mark_);
    made_ = mark.open(QIODevice::WriteOnly | QIODevice::NewOnly) && mark.write(own) == own.size();
    if (slot_ >= 0) abandonSlots[slot_].state.store(made_ ? kMade : kFree);
    if (!made_) slot_ = -1;
}

ReadingMark::~ReadingMark() {
    if (made_ || (earlierReadingsDied() && !isEntry(QFileInfo(list_)))) QFile::remove(mark_);
    // Only now: an end between the two finds the mark gone and leaves it so.
    if (slot_ >= 0) abandonSlots[slot_].state.store(kFree);
}

void ReadingMark::abandonAll() noexcept {
    for (AbandonSlot& slot : abandonSlots) {
        const int state = slot.state.load();
        if (state == kMade) {
            // Only this reading's own mark is taken back: once the reading has removed it, the
            // reading is over, and another start's mark may stand in its place.
            const int fd = ::open(slot.path, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0) continue;
            if (holdsOwnMark(fd, slot)) {
                if (slot.textLength == 0) {
                    ::unlink(slot.path);
                } else if (::ftruncate(fd, 0) == 0) {
                    [[maybe_unused]] const ssize_t written =
                        ::pwrite(fd, slot.text, slot.textLength, 0);
                }
            }
            ::close(fd);
            continue;
        }
        if (state != kMaking) continue;
        if (slot.textLength == 0) {
            ::unlink(slot.path);
            continue;
        }
        // Made when the end came between the earlier mark's removal and this one's making.
        const int fd =
            ::open(slot.path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) continue;
        [[maybe_unused]] const ssize_t written = ::write(fd, slot.text, slot.textLength);
        ::close(fd);
    }
}

}  // namespace lumvik
