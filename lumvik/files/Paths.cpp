/*
 * Splits and builds the browser's URLs and names by text rules alone, without asking the file
 * system.
 */
#include "lumvik/files/Paths.h"

#include <QCoreApplication>

namespace lumvik::files {

bool isDirectoryPath(const QUrl& url) {
    return url.path().endsWith(QLatin1Char('/'));
}

QString lastPathComponent(const QUrl& url) {
    // The size check keeps the root as "/" instead of emptying it.
    QString path = url.path();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 || path.size() == 1 ? path : path.mid(slash + 1);
}

QString pathExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "archive.tar.gz" gives "gz", ".profile" gives "profile", and a name ending in a dot gives an
    // empty text.
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString localPath(const QUrl& url) {
    QString path = url.toLocalFile();
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

QUrl fileURL(const QString& path, bool isDirectory) {
    QString p = path;
    // Adds the slash only when missing, so a folder path handed in with one is not doubled.
    if (isDirectory && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return QUrl::fromLocalFile(p);
}

QString localized(const char* english) {
    return QCoreApplication::translate("FolderBrowser", english);
}

}  // namespace lumvik::files
