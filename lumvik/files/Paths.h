#pragma once
// URL and name rules of the file browser. A folder's URL ends with "/" (listings give folders
// that way); names and extensions ignore that slash. Pure functions, any thread.

#include <QString>
#include <QUrl>

namespace lumvik::files {

// True when the URL's path ends with "/": the browser's only test for a folder URL.
bool isDirectoryPath(const QUrl& url);
// The last path component without a trailing "/" ("Photos" for ".../Photos/").
QString lastPathComponent(const QUrl& url);
// The text after the last dot of name; empty when there is none.
QString pathExtension(const QString& name);
// The local path without a trailing "/" (except for the root).
QString localPath(const QUrl& url);
// A file URL for path, ending with "/" when isDirectory.
QUrl fileURL(const QString& path, bool isDirectory);

// The browser's texts, looked up with their English text as key.
QString localized(const char* english);

}  // namespace lumvik::files
