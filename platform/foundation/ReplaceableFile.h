#pragma once
// Where a file written under a temporary name and renamed into place lands. A rename replaces
// whatever stands at its destination, so a device, a pipe or a socket named as the destination
// would become a plain file; those are refused. Safe on any thread.

#include <QString>
#include <optional>

namespace platform {

// The path the finished file is renamed to: path itself, or the file that the symbolic link at
// path leads to through any chain of links (which need not exist yet), as QSaveFile does.
// nullopt with a one-line *reason when something other than a regular file stands there, or
// the links go round in a loop.
std::optional<QString> replaceableFile(const QString& path, QString* reason);

}  // namespace platform
