/*
 * Builds paths in the documents folder, replaces and deletes files, and turns times and colours
 * into or out of text. The functions keep no state of their own and lean on each other: the path
 * builders answer a bad name with an empty path, which the file tests then treat as nothing there.
 * Both writers follow the same order of temporary file, fsync and rename, so a failure on the way
 * leaves the old file in place.
 */
#include "lumvik/global/Global.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <csignal>
#include <limits>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ReplaceableFile.h"

namespace lumvik {

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

}  // namespace

std::optional<QString> Global::resourcePath(const QString& name, const QString& type) {
    return platform::resourcePath(name, type);
}

QString Global::documentsPath(const QString& name) {
    // Without this check a name such as "../x" would climb out of the folder, as filePath() only
    // joins the parts.
    if (!platform::isPlainName(name)) return {};
    return QDir(platform::documentsDirectory()).filePath(name);
}

QString Global::documentsSubfolderPath(const QString& folder, const QString& name) {
    if (!platform::isPlainName(folder) || !platform::isPlainName(name)) return {};
    return QDir(platform::documentsDirectory()).filePath(folder + QLatin1Char('/') + name);
}

bool Global::fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool Global::isFile(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    // Both tests follow links, so a link to a folder counts as a folder and a dangling link as
    // nothing.
    return info.exists() && !info.isDir();
}

void Global::removeFile(const QString& path) {
    if (isFile(path)) QFile::remove(path);
}

bool Global::isStoredListName(const QString& name) {
    for (const QLatin1String list : {QLatin1String("projects"), QLatin1String("favorFonts")}) {
        // The dot is required: "projects.old" is a list's copy, while "projects2" is an ordinary
        // name that may be deleted.
        if (name == list || (name.startsWith(list) && name.mid(list.size()).startsWith('.')))
            return true;
    }
    return false;
}

void Global::removeDocumentMedia(const QString& name) {
    if (!isStoredListName(name)) removeFile(documentsPath(name));
}

bool Global::copyFile(const QString& src, const QString& dst) {
    if (!isFile(src) || dst.isEmpty() || !platform::replaceableFile(dst, nullptr)) return false;
    const QFileInfo dstInfo(dst);
    // Canonical paths resolve links, so a dst that is a link to src is also seen as the same file.
    // A dst that does not exist has no canonical path, hence the test before it.
    if (dstInfo.exists() && QFileInfo(src).canonicalFilePath() == dstInfo.canonicalFilePath())
        return true;

    QFile in(src);
    if (!in.open(QIODevice::ReadOnly)) return false;
    // QSaveFile writes beside dst and renames over it on commit; any failure before that discards
    // the temporary file and leaves dst as it was. Unbuffered, so that every refused write is seen
    // before the rename (a buffered one would put a truncated copy in place).
    QSaveFile out(dst);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) return false;
        if (n == 0) break;
        // One write may take only part of the block, so the rest is offered again until all n
        // bytes are out.
        for (qint64 done = 0; done < n;) {
            const qint64 written = out.write(buffer.constData() + done, n - done);
            if (written <= 0) return false;
            done += written;
        }
    }
    // The data must reach the disk before the rename, or a crash could leave dst's name on an
    // incomplete file. With no buffer in QSaveFile, nothing is still waiting to be written here.
    if (::fsync(out.handle()) != 0) return false;
    return out.commit();
}

bool Global::saveImage(const QImage& image, const QString& path, const char* format, int quality) {
    if (image.isNull() || path.isEmpty() || !platform::replaceableFile(path, nullptr)) return false;
    // Unbuffered for the same reason as in copyFile.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (!image.save(&out, format, quality)) return false;
    if (::fsync(out.handle()) != 0) return false;
    return out.commit();
}

void Global::prepareFileWriting() {
    // The signal's default action ends the process; once it is ignored, the write fails with EFBIG
    // and the writers above return false.
    std::signal(SIGXFSZ, SIG_IGN);
}

QString Global::createDirectory() {
    const QString name = timestamp();
    // mkdir() also fails when the folder exists, so a repeated timestamp gives an empty name
    // rather than a shared folder.
    if (!QDir(platform::documentsDirectory()).mkdir(name)) return {};
    return name;
}

void Global::cleanFolder(const QString& path) {
    if (path.isEmpty()) return;
    const QFileInfo self(path);
    // Links are tested first because isDir() follows them, and the folder behind a link would be
    // emptied.
    if (self.isSymLink()) {
        QFile::remove(path);
        return;
    }
    QDir dir(path);
    if (!self.isDir() || !dir.isReadable()) return;
    // Hidden and System bring in dot files, dangling links and sockets, which would otherwise stay
    // behind and make the final rmdir() fail.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString entryPath = entry.absoluteFilePath();
        // A link is removed as itself, even when it points at a folder outside this tree.
        if (entry.isSymLink())
            QFile::remove(entryPath);
        else if (entry.isDir())
            cleanFolder(entryPath);
        else if (entry.exists())
            QFile::remove(entryPath);
    }
    QDir().rmdir(path);
}

bool Global::rangesOverlap(int64_t a, int64_t b, int64_t c, int64_t d) {
    // The sums are made in 128 bits, since a start near the int64_t limit plus its length would
    // overflow.
    const __int128 start1 = a, end1 = static_cast<__int128>(a) + b;
    const __int128 start2 = c, end2 = static_cast<__int128>(c) + d;
    const auto within = [](__int128 x, __int128 lo, __int128 hi) { return x >= lo && x <= hi; };
    return within(start1, start2, end2) || within(start2, start1, end1) ||
           within(end1, start2, end2) || within(end2, start1, end1);
}

QString Global::timestamp() {
    return timestamp(QDateTime::currentDateTime());
}

QString Global::timestamp(const QDateTime& time) {
    if (!time.isValid()) return {};
    // Qt's hh gives the 24-hour clock unless the format has an AM/PM mark, so the hour is made
    // apart: 0 and 12 give "12", 15 gives "03".
    const int hour12 = time.time().hour() % 12 == 0 ? 12 : time.time().hour() % 12;
    return time.toString(QStringLiteral("yyyy-MM-dd-")) + twoDigits(hour12) +
           time.toString(QStringLiteral("-mm-ss.zzz"));
}

QColor Global::colorFromHex(const QString& text) {
    if (text.isEmpty()) return QColor(Qt::white);
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(QLatin1Char('#'))) digits = digits.mid(1);
    // Overlong input wraps; only the low 24 bits are used.
    uint32_t value = 0;
    for (const QChar c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0) break;
        // Digits enter from the right, so a short text fills the low bits: "F00" is 0x000F00, a
        // dark green and not red.
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return QColor((value >> 16) & 255, (value >> 8) & 255, value & 255);
}

QString Global::formatTime(double seconds) {
    if (!std::isfinite(seconds)) return QStringLiteral("00:00");
    const double rounded = std::trunc(seconds + 0.5);
    // Out-of-range values saturate instead of overflowing the conversion.
    constexpr double limit = 9223372036854775808.0;  // 2^63
    int64_t s;
    // 2^63 is exact as a double but one more than int64_t holds, hence >= here; -2^63 does fit,
    // hence the strict < below.
    if (rounded >= limit)
        s = std::numeric_limits<int64_t>::max();
    else if (rounded < -limit)
        s = std::numeric_limits<int64_t>::min();
    else
        s = static_cast<int64_t>(rounded);
    // Whole hours are taken off in minutes: 7384 seconds are 123 minutes less 2 * 60, so 3, with 4
    // seconds left, giving "03:04".
    const int64_t minutes = s / 60 - (s / 3600) * 60;
    const int64_t secs = s % 60;
    return QString::asprintf("%02d:%02d", static_cast<int>(minutes), static_cast<int>(secs));
}

}  // namespace lumvik
