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
// the same broken file does not pile up copies. An entry that is no regular file (a pipe, a
// device, a folder, a link to one or to nothing) cannot be copied nor replaced: it is moved aside
// instead (moveAside). nullopt with one line in *error when path is not a readable file or no
// copy can be written.
std::optional<QString> keepBeside(const QString& path, const QString& reason, QString* error);

// Moves the entry at path, whatever it is, to "<its name>.<reason>-<time>" in the same folder
// and returns the new name; nullopt with one line in *error when it cannot.
std::optional<QString> moveAside(const QString& path, const QString& reason, QString* error);

// While it lives, "<name>.reading" stands beside the stored list at path. A start that dies while
// reading the list (on a file crafted to crash a library we read it with) leaves the mark behind,
// and the next start then moves the list aside unread instead of dying again.
class ReadingMark {
  public:
    explicit ReadingMark(const QString& path);
    ~ReadingMark();
    ReadingMark(const ReadingMark&) = delete;
    ReadingMark& operator=(const ReadingMark&) = delete;

    // An earlier reading of the list never finished.
    bool earlierReadingDied() const { return died_; }

  private:
    QString mark_;
    bool died_ = false;
    bool made_ = false;
};

}  // namespace lumvik
