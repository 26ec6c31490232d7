#pragma once
// One program per documents folder: two would each read the saved projects and save their own
// list over the other's. The first start holds a lock beside the list it guards ("projects.lock"
// in the documents folder, so that programs with other data folders still meet there) and listens
// for later starts; a later start asks it to bring its window to the front and ends. The lock is
// the kernel's lock on that file, held by the process: a program that is killed lets go of it,
// and the next start takes it over. Only a regular file is taken as the lock: anything else in
// its place (a pipe, a folder, a link, a device) would hold the start up or stand for a program
// that does not run, so it is moved aside first. Needs no display; GUI thread.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace lumvik {

class SingleInstance : public QObject {
  public:
    // For the documents folder at path, which holds the lock; the socket is named after it.
    explicit SingleInstance(const QString& documents);
    ~SingleInstance() override;

    enum class Claim {
        sole,      // this is the only program on the folder
        another,   // another holds it and was asked to show its window; message() says so
        unlocked,  // the lock cannot be made at all, so nothing tells two programs apart:
                   // message() says why, and this program must not save over the stored lists
    };
    Claim claim();
    // Lets go of the folder: the process is about to end.
    void release();
    QString message() const { return message_; }
    // The name the entry that stood in the lock's place was moved aside to; empty when none was.
    QString movedAside() const { return movedAside_; }
    // What the user is told of that entry; empty when none was moved aside.
    QString movedAsideNotice() const;

    // Called on the first program when a later start asks for its window.
    std::function<void()> raise;

  private:
    // One try at the lock: taken; held by a running program; something else stands in its place;
    // the file was let go of and removed while this start took it (try again); or an error
    // (lockError_).
    enum class Taken { taken, held, notAFile, replaced, failed };
    Taken takeLock();
    Claim refuse(const QString& why);
    void askRunningProgram();
    void answer();

    QString documents_;
    QString lockPath_;
    QString serverName_;
    int lockFd_ = -1;  // open and locked while this program holds the folder
    int lockError_ = 0;
    QLocalServer server_;
    QString message_;
    QString movedAside_;
};

}  // namespace lumvik
