#pragma once
// Reading a file that a saved project, a catalogue or the user names: only a regular file (or a
// link to one) is opened. Opening a pipe waits for a writer for ever and a device may never end,
// so either would hold the thread that reads it (the GUI thread, a decoder) until the program is
// killed. Any thread.

#include <QFile>
#include <QString>

namespace platform {

// Why the entry at path is no regular file to read, in one line: "no such file", "it is a
// folder" or "it is not a regular file"; empty for a regular file or a link to one.
QString regularFileProblem(const QString& path);
inline bool isRegularFile(const QString& path) {
    return regularFileProblem(path).isEmpty();
}

// Opens path read-only into file (which must be closed) when it is a regular file. The kind is
// judged on what was opened, without waiting, so an entry that turns into a pipe between a look
// and the open is refused too. False with the reason in *reason (regularFileProblem's, or why
// the file could not be opened).
bool openRegularFile(const QString& path, QFile& file, QString* reason);

}  // namespace platform
