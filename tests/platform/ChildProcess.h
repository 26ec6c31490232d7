#pragma once
// A program run as a child process for the tests: its output and errors are read through pipes
// while it runs (files would count against a file size limit given to it).
//
// Started with posix_spawn rather than QProcess: QProcess starts its child the vfork way, and
// under ThreadSanitizer the parent's main thread then loses track of its own locks, so every
// later hand-off between it and another thread is reported as a race.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <thread>

#include <sys/resource.h>
#include <sys/types.h>

namespace mediaclips {

class ChildProcess {
  public:
    struct Options {
        QMap<QString, QString> environment;  // set over the test's own
        // Writes to files past this many bytes fail in the child, as on a full disk.
        std::optional<rlim_t> fileSizeLimit;
    };

    ChildProcess() = default;
    ~ChildProcess();  // kills a child still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // program is looked for on PATH when it has no slash.
    bool start(const QString& program, const QStringList& arguments, const Options& options = {});
    // False when the child is still running after timeoutMs.
    bool waitForFinished(int timeoutMs);
    void kill();

    bool running() const { return pid_ > 0; }
    bool exitedNormally() const { return exited_; }  // ended by exit, not by a signal
    int exitCode() const { return exitCode_; }
    // Complete once the child has ended.
    const QByteArray& output() const { return output_; }
    const QByteArray& errors() const { return errors_; }

  private:
    void reap(std::optional<int> status);  // nothing: the child's end could not be read
    void readPipes(int out, int err);

    pid_t pid_ = 0;
    bool exited_ = false;
    int exitCode_ = -1;
    QByteArray output_, errors_;
    std::thread reader_;
};

}  // namespace mediaclips
