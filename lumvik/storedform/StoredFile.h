#pragma once
// Writing and keeping the stored lists of the documents folder ("projects", "favorFonts"), which
// hold the user's work. Safe on any thread.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace lumvik {

// Replaces the file at path with bytes through a temporary file in the same folder, which is
// written unbuffered with every count checked, synced, then renamed over path: path holds either
// its old content or all of bytes, also when the disk fills up. (A buffered QSaveFile renames a
// truncated file when its last flush fails.) False with one line in *error on failure.
bool replaceFileAtomically(const QString& path, const QByteArray& bytes, QString* error);
// The same with the bytes made piece by piece as they are written, piece(0) to piece(count - 1),
// so that a large file is never held whole. mayCommit (if any) is asked once every piece is
// written whether the file may be put in place; false with a reason in its argument leaves path
// as it was.
bool replaceFileAtomically(const QString& path, qsizetype count,
                           const std::function<QByteArray(qsizetype)>& piece, QString* error,
                           const std::function<bool(QString* reason)>& mayCommit = {});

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

// While it lives, "<name>.reading" stands beside the stored list at path, holding its reader's
// process id, that process's start time (clock ticks after boot, which tell a process from a later
// one with the same id) and how many readings in a row have begun without finishing, as the text
// "<id> <start time> <readings>". A reading that dies leaves the mark behind. That may be a start
// that was stopped while it read (a kill, a logout), so the next start reads the list once more;
// only when that reading dies too is the list taken for one that kills its reader (a file crafted
// to crash a library we read it with), and the start after moves it aside unread. A mark whose
// reader still runs is another process's reading in progress: it is left alone, and the list,
// which is only read, is read all the same. A start that is told to end (a signal, a logout)
// while it reads has not died of the list: abandonAll() takes its mark back.
class ReadingMark {
  public:
    explicit ReadingMark(const QString& path);
    // Removes the mark this reading made. A list that was to be moved aside and is still in
    // place keeps its mark, so that no later start reads it either.
    ~ReadingMark();
    ReadingMark(const ReadingMark&) = delete;
    ReadingMark& operator=(const ReadingMark&) = delete;

    // Two readings of the list in a row died: move it aside instead of reading it.
    bool earlierReadingsDied() const { return readings_ > 2; }
    // One earlier reading died; this one reads the list again.
    bool readingAgain() const { return readings_ == 2; }

    // Leaves the marks of the readings in progress as they were before those readings began, so
    // that a start ended on purpose while it reads does not count as one that died. For a
    // process about to end: safe in a signal handler (it only unlinks and writes files).
    static void abandonAll() noexcept;

  private:
    QString list_;
    QString mark_;
    int readings_ = 1;   // this one included
    bool made_ = false;  // this reading wrote the mark
    int slot_ = -1;      // where abandonAll() finds it
};

}  // namespace lumvik
