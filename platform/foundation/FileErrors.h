#pragma once
// Why a file could not be opened, read or written, in the interface's language: Qt's own wording
// comes from the C library and from tables the program does not load.

#include <QFileDevice>
#include <QString>

namespace platform {

QString fileErrorText(const QFileDevice& file);
// The same for a file that the C library could not make (errno of a failed open).
QString fileOpenErrorText(int error);

}  // namespace platform
