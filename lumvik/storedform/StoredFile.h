#pragma once
// Writing and keeping the stored lists of the documents folder ("projects", "favorFonts"), which
// hold the user's work. Safe on any thread.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

namespace lumvik {

// Replaces the file at path with bytes through a temporary file in the same folder, which is
// written unbuffered with every count checked, synced, then renamed over path: path holds either
// its old content or all of bytes, also when the disk fills up. (A buffered QSaveFile renames a
// truncated file when its last flush fails.) False with one line in *error on failure.
bool replaceFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

// value as an XML property list, written with replaceFileAtomically.
bool writeStoredList(const QString& path, const QVariant& value, QString* error);

// Copies the stored list at path, which could not be read whole, to "<its name>.<reason>-<time>"
// in the same folder, so that the next save cannot destroy it, and returns the copy's name. A
// copy with the same bytes that is already there is reused, so that starting again and again on
// the same broken file does not pile up copies. nullopt with one line in *error when path is not
// a readable file or no copy can be written.
std::optional<QString> keepBeside(const QString& path, const QString& reason, QString* error);

}  // namespace lumvik
