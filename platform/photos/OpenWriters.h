#pragma once
// The files that some process holds open for writing right now, as the kernel's process table
// tells (the processes this user may look at): a writer that stalls between chunks leaves its
// file unchanged for as long as it likes, and only this tells that it is not done. Made once per
// look; a look walks every process's open files (a few milliseconds). Any thread.

#include <QPair>
#include <QSet>
#include <QString>

namespace platform::photos {

class OpenWriters {
  public:
    // Looks now. procRoot: the process table's folder (a test's stand-in).
    explicit OpenWriters(const QString& procRoot = QStringLiteral("/proc"));
    bool holds(const QString& path) const;
    bool isEmpty() const { return files_.isEmpty(); }

  private:
    QSet<QPair<quint64, quint64>> files_;  // device and inode
};

}  // namespace platform::photos
