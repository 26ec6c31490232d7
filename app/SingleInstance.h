#pragma once
// One program per documents folder: two would each read the saved projects and save their own
// list over the other's. The first start holds a lock for the folder and listens for later
// starts; a later start asks it to bring its window to the front and ends. The lock is the
// kernel's and the process's: a program that is killed lets go of it, and the next start takes
// it over. Needs no display; GUI thread.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace lumvik {

class SingleInstance : public QObject {
  public:
    // For the documents folder at path; the lock and the socket are named after it.
    explicit SingleInstance(const QString& documents);
    ~SingleInstance() override;

    // True when this is the only program on the folder (also when the lock cannot be made at
    // all: nothing then tells two programs apart). False when another holds it: that one was
    // asked to show its window, and message() says so for the user.
    bool claim();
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
