#pragma once
// One program per documents folder: two would each read the saved projects and save their own
// list over the other's. The first start holds a lock beside the list it guards ("projects.lock"
// in the documents folder, so that programs with other data folders still meet there) and listens
// for later starts; a later start asks it to bring its window to the front and ends. The lock is
// the kernel's and the process's: a program that is killed lets go of it, and the next start
// takes it over. Needs no display; GUI thread.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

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

    // Called on the first program when a later start asks for its window.
    std::function<void()> raise;

  private:
    void askRunningProgram();
    void answer();

    QString documents_;
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    QString message_;
};

}  // namespace lumvik
