/*
 * Starts a program with posix_spawnp, drains its two pipes on a thread and collects its end with
 * waitpid. A successful start() sets pid_ and the reader thread; waitForFinished() and kill() both
 * finish in reap(), which clears pid_, joins the reader and records the exit. The reader appends
 * to output_ and errors_ without a lock, so they may be read only after that join.
 */
#include "ChildProcess.h"

#include <QElapsedTimer>
#include <cerrno>
#include <QThread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mediaclips {

namespace {

// The pointers lead into the byte arrays' own storage, so words must stay alive and unchanged
// while they are in use. The closing nullptr is the end mark that argv and envp need.
std::vector<char*> pointersTo(std::vector<QByteArray>& words) {
    std::vector<char*> pointers;
    for (QByteArray& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::~ChildProcess() {
    kill();
}

bool ChildProcess::start(const QString& program, const QStringList& arguments,
                         const Options& options) {
    if (running()) return false;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    std::vector<QByteArray> words;
    // posix_spawn sets no limits of the child's own: util-linux's prlimit sets the soft limit and
    // becomes the program.
    if (options.fileSizeLimit)
        words = {"prlimit", "--fsize=" + QByteArray::number(qulonglong(*options.fileSizeLimit)) + ":",
                 "--"};
    words.push_back(program.toLocal8Bit());
    for (const QString& argument : arguments) words.push_back(argument.toLocal8Bit());
    std::vector<QByteArray> environment;
    // Inherited entries that the options also name are left out here, so the child sees only the
    // options' value for them.
    for (char** entry = environ; *entry; ++entry) {
        const QByteArray line(*entry);
        if (!options.environment.contains(QString::fromLocal8Bit(line.left(line.indexOf('=')))))
            environment.push_back(line);
    }
    for (auto it = options.environment.begin(); it != options.environment.end(); ++it)
        environment.push_back((it.key() + '=' + it.value()).toLocal8Bit());
    std::vector<char*> argv = pointersTo(words), envp = pointersTo(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    pid_t child = 0;
    // The result is an error number, not -1 with errno. With prlimit in front, it is prlimit that
    // gets started, so a missing program shows as an exit code and not as a failed start.
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its write ends: while one stays open the reader never sees end of
    // file, and the join in reap() would not return.
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        close(out[0]);
        close(err[0]);
        return false;
    }
    pid_ = child;
    exited_ = false;
    exitCode_ = -1;
    output_.clear();
    errors_.clear();
    // The reader takes over both read ends and closes them itself.
    reader_ = std::thread([this, out = out[0], err = err[0]] { readPipes(out, err); });
    return true;
}

bool ChildProcess::waitForFinished(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (running()) {
        int status = 0;
        const pid_t ended = waitpid(pid_, &status, WNOHANG);
        // A negative result means the status cannot be had, so the child counts as ended, but not
        // normally, and its exit code stays -1.
        if (ended == pid_ || ended < 0) {
            reap(ended == pid_ ? std::optional<int>(status) : std::nullopt);
            break;
        }
        if (clock.elapsed() > timeoutMs) return false;
        QThread::msleep(5);
    }
    return true;
}

void ChildProcess::kill() {
    if (!running()) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    reap(waitpid(pid_, &status, 0) == pid_ ? std::optional<int>(status) : std::nullopt);
}

void ChildProcess::reap(std::optional<int> status) {
    pid_ = 0;
    if (reader_.joinable()) reader_.join();  // the pipes end with the child
    exited_ = status && WIFEXITED(*status);
    exitCode_ = exited_ ? WEXITSTATUS(*status) : -1;
}

void ChildProcess::readPipes(int out, int err) {
    // Both pipes are polled together, so a child that fills one while the other is quiet does not
    // block. poll() skips negative descriptors, which is how a closed end is retired below.
    pollfd ends[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    QByteArray* into[2] = {&output_, &errors_};
    int open = 2;
    char chunk[65536];
    while (open > 0) {
        if (poll(ends, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, not only POLLIN: a hang-up without data is reported as
            // POLLHUP, and the read then returns 0.
            if (ends[i].fd < 0 || !ends[i].revents) continue;
            const ssize_t got = read(ends[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                into[i]->append(chunk, got);
            } else if (got == 0 || errno != EINTR) {
                close(ends[i].fd);
                ends[i].fd = -1;
                --open;
            }
        }
    }
    // Ends are still open here only when poll() itself failed.
    for (const pollfd& end : ends)
        if (end.fd >= 0) close(end.fd);
}

}  // namespace mediaclips
