#pragma once
// The application's two folders as the program sees them: the read-only resources shipped with it
// and the user's documents folder. Thread-safe; the folders are looked up on every call so that
// tests can point them elsewhere through the environment.

#include <QString>
#include <optional>

namespace platform {

// $LUMVIK_RESOURCES, else share/lumvik beside the executable's folder, else the build tree's copy.
QString resourcesDirectory();

// $LUMVIK_DOCUMENTS, else <app data>/documents; made when missing.
QString documentsDirectory();

// True when name is one plain file name: not empty, no folder separator, not "." or "..".
bool isPlainName(const QString& name);

// Path of the resource whose full name is name (plus "." and type when type is not empty), when
// it exists; a name that is not plain never matches.
std::optional<QString> resourcePath(const QString& name, const QString& type = {});

}  // namespace platform
