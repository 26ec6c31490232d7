#pragma once
// Small folders and files for the file browser's tests, made in a temporary folder.

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>
#include <ostream>

#include "lumvik/files/FileService.h"
#include "lumvik/files/Paths.h"

// Readable failure messages for Qt values.
inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(", ").toStdString() << ']';
}

namespace filesfixtures {

inline QString makeFile(const QDir& dir, const QString& name, const QByteArray& bytes = "x",
                        const QDateTime& modified = {}) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    if (modified.isValid()) file.setFileTime(modified, QFileDevice::FileModificationTime);
    file.close();
    return path;
}

inline QString makeFolder(const QDir& dir, const QString& name) {
    dir.mkpath(name);
    return dir.filePath(name);
}

inline QString makeImage(const QDir& dir, const QString& name, int w, int h,
                         QColor color = QColor(200, 40, 40)) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// A one-page A4 PDF with a black band across the top of the page.
inline QString makePdf(const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, writer.width(), writer.height() / 5), Qt::black);
    painter.end();
    return path;
}

// The folder loaded as the browser loads it, on the calling thread.
inline lumvik::files::LoadedItem loadFolder(const QString& path) {
    auto item = lumvik::files::Item::browsableDirectory(lumvik::files::fileURL(path, true));
    auto result = lumvik::files::LocalStorageFileService::loadNow(*item);
    return result.value();
}

inline bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    return QTest::qWaitFor(done, ms);
}

}  // namespace filesfixtures
