#include "lumvik/storedform/StoredFile.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "lumvik/global/Global.h"
#include "lumvik/storedform/PropertyList.h"
#include "platform/foundation/FileErrors.h"
#include "platform/foundation/Isolated.h"

namespace lumvik {

namespace {

std::optional<QByteArray> readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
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

}  // namespace

bool replaceFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QCoreApplication::translate("StoredFile", "Cannot write %1: %2")
                         .arg(platform::isolated(QDir::toNativeSeparators(path)), reason);
        return false;
    };
    if (path.isEmpty()) return fail(QCoreApplication::translate("StoredFile", "no file name"));
    if (QFileInfo(path).isDir())
        return fail(QCoreApplication::translate("StoredFile", "it is a folder"));

    // Leaving without commit() removes the temporary file and leaves path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(platform::fileErrorText(file));
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) return fail(platform::fileErrorText(file));
        done += qsizetype(n);
    }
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
    if (!info.isFile()) return fail(QCoreApplication::translate("StoredFile", "it is not a file"));
    const std::optional<QByteArray> bytes = readAll(path);
    if (!bytes) return fail(QCoreApplication::translate("StoredFile", "it cannot be read"));

    const QDir folder = info.dir();
    const QString prefix = info.fileName() + QLatin1Char('.') + reason + QLatin1Char('-');
    const QFileInfoList kept =
        folder.entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& copy : kept) {
        if (copy.size() == bytes->size() && readAll(copy.filePath()) == bytes)
            return copy.fileName();
    }

    const QString name = unusedName(folder, prefix);
    QString writeError;
    if (!replaceFileAtomically(folder.filePath(name), *bytes, &writeError)) return fail(writeError);
    return name;
}

std::optional<QString> moveAside(const QString& path, const QString& reason, QString* error) {
    const QFileInfo info(path);
    const QDir folder = info.dir();
    const QString name =
        unusedName(folder, info.fileName() + QLatin1Char('.') + reason + QLatin1Char('-'));
    if (!info.isFile() || !QFile::rename(path, folder.filePath(name))) {
        if (error)
            *error = QCoreApplication::translate("StoredFile", "could not move %1 aside")
                         .arg(platform::isolated(QDir::toNativeSeparators(path)));
        return std::nullopt;
    }
    return name;
}

ReadingMark::ReadingMark(const QString& path)
    : mark_(path + QStringLiteral(".reading")), died_(QFileInfo::exists(mark_)) {
    if (died_) return;
    QFile mark(mark_);
    made_ = mark.open(QIODevice::WriteOnly);
}

ReadingMark::~ReadingMark() {
    if (made_ || died_) QFile::remove(mark_);
}

}  // namespace lumvik
