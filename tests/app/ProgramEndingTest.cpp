// The program told to end from outside (a signal, the display gone) stops its pipelines and ends
// with a status, never by the signal. Each case runs as a program of its own, in a child process.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "app/ProgramEnding.h"
#include "lumvik/storedform/StoredFile.h"

namespace lumvik {
namespace {

// Runs a program in a child: its QCoreApplication, the ending, then what body sets up, then the
// event loop. The wait status of the child.
int runProgram(const std::function<void(ProgramEnding&)>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        int argc = 1;
        char name[] = "ending";
        char* argv[] = {name};
        QCoreApplication app(argc, argv);
        ProgramEnding ending;
        body(ending);
        app.exec();
        ::_exit(99);  // the loop returned: nothing ended the program
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(ProgramEnding, ASignalStopsThePipelinesAndEndsWithAStatus) {
    QTemporaryDir scratch;
    const QString stopped = scratch.filePath("stopped");
    const struct {
        const char* what;
        std::function<void()> end;
        int status;
        bool stops = true;  // the screens are closed first
    } cases[] = {
        {"SIGTERM", [] { ::raise(SIGTERM); }, 128 + SIGTERM},
        {"SIGINT", [] { ::raise(SIGINT); }, 128 + SIGINT},
        {"SIGHUP", [] { ::raise(SIGHUP); }, 128 + SIGHUP},
        {"the display lost",
         [] { qWarning("The X11 connection broke (error 1). Did the X11 server die?"); },
         ProgramEnding::displayLostStatus, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(stopped);
        const int status = runProgram([&](ProgramEnding& ending) {
            ending.stop = [&] { QFile(stopped).open(QIODevice::WriteOnly); };
            QTimer::singleShot(0, [&ending] { ending.eventLoopRunning(); });
            QTimer::singleShot(50, c.end);
        });
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        EXPECT_EQ(QFileInfo::exists(stopped), c.stops);
    }
}

// Starting, the program is reading its lists: a signal ends it at once, and the reading it was
// doing leaves no mark, so that the next start does not take it for one that died of the list.
TEST(ProgramEnding, ASignalWhileStartingEndsAtOnceAndTakesTheReadingMarkBack) {
    QTemporaryDir scratch;
    const QString list = scratch.filePath("projects");
    QFile(list).open(QIODevice::WriteOnly);
    const int status = runProgram([&](ProgramEnding&) {
        const ReadingMark reading(list);
        if (!QFileInfo::exists(list + ".reading")) ::_exit(98);
        ::raise(SIGTERM);
        ::_exit(97);  // not ended
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_FALSE(QFileInfo::exists(list + ".reading"));
}

// A GUI thread that is stuck never reads the signal: a second signal ends the process at once.
TEST(ProgramEnding, AStuckProgramIsEndedByASecondSignal) {
    const int status = runProgram([](ProgramEnding& ending) {
        QTimer::singleShot(0, [&ending] { ending.eventLoopRunning(); });
        QTimer::singleShot(50, [] {
            ::raise(SIGTERM);
            ::raise(SIGTERM);
            ::sleep(30);  // stuck: the first signal is never read
            ::_exit(97);
        });
    });
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

}  // namespace
}  // namespace lumvik
