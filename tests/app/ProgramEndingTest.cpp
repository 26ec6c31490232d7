// The program told to end from outside (a signal, the display gone) stops its pipelines and ends
// with a status, never by the signal, also while it starts; a display that cannot be opened ends
// the start with a status too. Each case runs as a program of its own, in a child process.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <functional>

#include "app/ProgramEnding.h"
#include "app/SingleInstance.h"
#include "lumvik/editor/CompositionServices.h"
#include "lumvik/store/ProjectManager.h"
#include "lumvik/storedform/StoredFile.h"

// Last: Xlib's macros (None, Bool, Status) must not reach the headers above.
#include <X11/Xlib.h>

namespace lumvik {
namespace {

struct Ended {
    int status = 0;  // as waitpid() tells it
    QString said;    // its standard error
};

// Runs body in a child process, its standard error kept; the child ends with 99 if body returns.
Ended runChild(const std::function<void()>& body) {
    QTemporaryDir scratch;
    const QString said = scratch.filePath("stderr");
    const pid_t child = ::fork();
    if (child == 0) {
        const int err = ::open(QFile::encodeName(said).constData(), O_WRONLY | O_CREAT, 0600);
        ::dup2(err, STDERR_FILENO);
        body();
        ::_exit(99);
    }
    Ended ended;
    ::waitpid(child, &ended.status, 0);
    QFile file(said);
    if (file.open(QIODevice::ReadOnly)) ended.said = QString::fromUtf8(file.readAll());
    return ended;
}

// Runs a program in a child: its QCoreApplication, the ending, then what body sets up, then the
// event loop. The wait status of the child.
int runProgram(const std::function<void(ProgramEnding&)>& body) {
    return runChild([&] {
               int argc = 1;
               char name[] = "ending";
               char* argv[] = {name};
               QCoreApplication app(argc, argv);
               ProgramEnding ending;
               body(ending);
               app.exec();  // returning, nothing ended the program
           })
        .status;
}

// A display of its own for a test, on a number it chooses; stopped when it goes.
class Display {
  public:
    Display() {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        int numberPipe[2];
        if (server.isEmpty() || ::pipe(numberPipe) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            const QByteArray fd = QByteArray::number(numberPipe[1]);
            ::close(numberPipe[0]);
            ::execl(QFile::encodeName(server).constData(), "Xvfb", "-displayfd", fd.constData(),
                    "-screen", "0", "640x480x24", "-nolisten", "tcp", nullptr);
            ::_exit(127);
        }
        ::close(numberPipe[1]);
        char number[16] = {};
        ssize_t got = 0;
        for (ssize_t n; got < ssize_t(sizeof number) - 1 &&
                        (n = ::read(numberPipe[0], number + got, sizeof number - 1 - got)) > 0;) {
            got += n;
            if (number[got - 1] == '\n') break;
        }
        ::close(numberPipe[0]);
        if (got > 0) name_ = ":" + QByteArray(number, got).trimmed();
    }
    ~Display() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    QByteArray name() const { return name_; }  // empty when none could be started
    pid_t pid() const { return pid_; }
    // Whether the server still accepts connections on its local socket.
    bool answers() const {
        const QByteArray path = "/tmp/.X11-unix/X" + name_.mid(1);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool connected =
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }

  private:
    pid_t pid_ = -1;
    QByteArray name_;
};

// A program's ending and its GUI application, made in that order as main() makes them.
struct GuiProgram {
    GuiProgram() { ending.displayOpened(); }
    ProgramEnding ending;
    int argc = 1;
    char name[7] = "ending";
    char* argv[1] = {name};
    QGuiApplication app{argc, argv};
};

// Runs a program in a child on display, its documents folder documents: its GUI application,
// the ending, then what body sets up (with the manager of the saved projects it gives), then the
// event loop.
Ended runOnDisplay(const Display& display, const QString& documents,
                   const std::function<void(ProgramEnding&, ProjectManager&)>& body) {
    return runChild([&] {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display.name());
        qputenv("LUMVIK_DOCUMENTS", QFile::encodeName(documents));
        GuiProgram program;
        ProjectManager manager;
        body(program.ending, manager);
        program.app.exec();
    });
}

// The saved projects that a start after the program reads from documents.
QList<ProjectPtr> readAtNextStart(const QString& documents) {
    qputenv("LUMVIK_DOCUMENTS", QFile::encodeName(documents));
    ProjectManager next;
    next.load();
    qunsetenv("LUMVIK_DOCUMENTS");
    return next.projects;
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

// A signal before the application exists, while Qt opens the display, ends the start at once
// with the signal's status and says so.
TEST(ProgramEnding, ASignalBeforeTheApplicationExistsEndsWithItsStatus) {
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const Ended ended = runChild([signal] {
            ProgramEnding ending;
            ::raise(signal);
        });
        ASSERT_TRUE(WIFEXITED(ended.status)) << "ended by signal " << WTERMSIG(ended.status);
        EXPECT_EQ(WEXITSTATUS(ended.status), 128 + signal);
        EXPECT_TRUE(ended.said.contains(
            QStringLiteral("lumvik: ended by signal %1 while starting\n").arg(signal)))
            << qPrintable(ended.said);
    }
}

// No display named, or one that nobody serves: Qt cannot open its window system and would
// abort; the start ends with a status and a line instead.
TEST(ProgramEnding, ADisplayThatCannotBeOpenedEndsTheStartWithAStatus) {
    for (const char* display : {"", ":9876"}) {
        SCOPED_TRACE(display);
        const Ended ended = runChild([display] {
            ProgramEnding ending;
            qputenv("QT_QPA_PLATFORM", "xcb");
            qputenv("DISPLAY", display);
            int argc = 1;
            char name[] = "ending";
            char* argv[] = {name};
            QGuiApplication app(argc, argv);
            ::_exit(98);  // opened
        });
        ASSERT_TRUE(WIFEXITED(ended.status)) << "ended by signal " << WTERMSIG(ended.status);
        EXPECT_EQ(WEXITSTATUS(ended.status), ProgramEnding::displayLostStatus);
        EXPECT_TRUE(ended.said.contains("lumvik: the display cannot be opened"))
            << qPrintable(ended.said);
    }
}

// While Qt opens the display, a display that goes away can make the GL driver crash: that crash
// ends the start as a lost display does. A crash with the display still there stays a crash, and
// once the display is open every crash is one.
TEST(ProgramEnding, ACrashWhileTheDisplayOpensEndsAsALostDisplayOnlyWhenItIsGone) {
    const Display display;
    if (display.name().isEmpty()) GTEST_SKIP() << "no X server to open";
    const struct {
        const char* what;
        QByteArray display;
        bool opened;
        bool crashes;
    } cases[] = {
        {"a display nobody serves", ":9877", false, false},
        {"a display that answers", display.name(), false, true},
        {"a display gone once open", ":9877", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Ended ended = runChild([&] {
            qputenv("DISPLAY", c.display);
            ProgramEnding ending;
            if (c.opened) ending.displayOpened();
            ::raise(SIGSEGV);
            ::raise(SIGSEGV);  // not ended by the first: the default action now
        });
        if (c.crashes) {
            ASSERT_TRUE(WIFSIGNALED(ended.status)) << "ended with " << WEXITSTATUS(ended.status);
#if defined(__SANITIZE_ADDRESS__)
            // The sanitizer takes the crash over, reports it and ends with its own abort.
            EXPECT_TRUE(WTERMSIG(ended.status) == SIGSEGV || WTERMSIG(ended.status) == SIGABRT)
                << "ended by signal " << WTERMSIG(ended.status);
#else
            EXPECT_EQ(WTERMSIG(ended.status), SIGSEGV);
#endif
        } else {
            ASSERT_TRUE(WIFEXITED(ended.status)) << "ended by signal " << WTERMSIG(ended.status);
            EXPECT_EQ(WEXITSTATUS(ended.status), ProgramEnding::displayLostStatus);
            EXPECT_TRUE(ended.said.contains("lumvik: the display is gone"))
                << qPrintable(ended.said);
        }
    }
}

// The server gone while Xlib opens the display, before Qt has put its own handler in place:
// Xlib's answer would be a line of its own and exit(1); the start ends as a lost display does.
TEST(ProgramEnding, ADisplayBrokenWhileXlibOpensItEndsAsALostDisplay) {
    const Display display;
    if (display.name().isEmpty()) GTEST_SKIP() << "no X server to lose";
    const Ended ended = runChild([&] {
        qputenv("DISPLAY", display.name());
        ProgramEnding ending;
        ::Display* connection = XOpenDisplay(display.name().constData());
        if (!connection) ::_exit(98);
        ::kill(display.pid(), SIGKILL);
        while (display.answers()) QThread::msleep(1);
        XSync(connection, False);  // a round trip on the broken connection
    });
    ASSERT_TRUE(WIFEXITED(ended.status)) << "ended by signal " << WTERMSIG(ended.status);
    EXPECT_EQ(WEXITSTATUS(ended.status), ProgramEnding::displayLostStatus);
    EXPECT_TRUE(ended.said.contains("lumvik: the display is gone")) << qPrintable(ended.said);
}

// The display lost while the project list is written: the write is finished, as on a signal,
// and then the program ends with the display's status; the next start reads the new list.
TEST(ProgramEnding, TheDisplayLostWhileTheListIsWrittenWaitsForTheWrite) {
    const Display display;
    if (display.name().isEmpty()) GTEST_SKIP() << "no X server to lose";
    QTemporaryDir scratch;
    const QString documents = scratch.filePath("documents");
    const QString wasWriting = scratch.filePath("was writing");
    // Enough projects that writing them takes a while, few enough that a loaded machine writes
    // them well within the bound of the wait.
    constexpr int kProjects = 30;
    const Ended ended = runOnDisplay(display, documents, [&](ProgramEnding& ending,
                                                             ProjectManager& manager) {
        const Dictionary text = TextInfo::initWithDictionary({})->toDictionary();
        for (int i = 0; i < kProjects; ++i) {
            ProjectPtr project = Project::init();
            project->createTime = QString::number(i);
            Dictionary form = project->toDictionary();
            form.insert("textArray", QVariantList(60, text));
            manager.projects.append(Project::initWithDictionary(form));
        }
        ending.finishWriting = [&] {
            if (!manager.finishSaving(std::chrono::milliseconds(0)))
                QFile(wasWriting).open(QIODevice::WriteOnly);
            manager.finishSaving(std::chrono::seconds(ProgramEnding::kStopSeconds - 2));
        };
        QTimer::singleShot(0, [&] {
            ending.eventLoopRunning();
            // The server is gone before the save is handed over: the loss is seen as soon as
            // this returns to the event loop, with the write under way.
            ::kill(display.pid(), SIGKILL);
            while (display.answers()) QThread::msleep(1);
            manager.saveLater(manager.projects.last());
        });
    });
    ASSERT_TRUE(WIFEXITED(ended.status)) << "ended by signal " << WTERMSIG(ended.status);
    EXPECT_EQ(WEXITSTATUS(ended.status), ProgramEnding::displayLostStatus)
        << qPrintable(ended.said);
    EXPECT_TRUE(ended.said.contains("the display is gone")) << qPrintable(ended.said);
    EXPECT_EQ(readAtNextStart(documents).size(), kProjects);
    if (!QFileInfo::exists(wasWriting))
        GTEST_SKIP() << "the list was written before the display's loss was seen: nothing shown";
}

// The display lost after the user answered to save, before the save reached the list's writer
// (its thumbnail still being made): the save asked for is written all the same, and then the
// program ends with the display's status; the next start reads the edit.
TEST(ProgramEnding, TheDisplayLostBeforeAnAnsweredSaveIsHandedOverWritesIt) {
    const Display display;
    if (display.name().isEmpty()) GTEST_SKIP() << "no X server to lose";
    QTemporaryDir scratch;
    const QString documents = scratch.filePath("documents");
    const Ended ended = runOnDisplay(display, documents, [&](ProgramEnding& ending,
                                                             ProjectManager& manager) {
        for (int i = 0; i < 3; ++i) {
            manager.projects.append(Project::init());
            manager.projects.last()->createTime = QString::number(i);
        }
        if (!manager.save()) ::_exit(98);
        ending.finishWriting = [&] {
            manager.finishSaving(std::chrono::seconds(ProgramEnding::kStopSeconds - 2));
        };
        QTimer::singleShot(0, [&] {
            ending.eventLoopRunning();
            manager.projects[1]->createTime = "edited";
            manager.holdSave(manager.projects[1]);
            ::kill(display.pid(), SIGKILL);
            while (display.answers()) QThread::msleep(1);
        });
    });
    ASSERT_TRUE(WIFEXITED(ended.status)) << "ended by signal " << WTERMSIG(ended.status);
    EXPECT_EQ(WEXITSTATUS(ended.status), ProgramEnding::displayLostStatus)
        << qPrintable(ended.said);
    EXPECT_TRUE(ended.said.contains("the display is gone")) << qPrintable(ended.said);
    const QList<ProjectPtr> next = readAtNextStart(documents);
    ASSERT_EQ(next.size(), 3);
    EXPECT_EQ(next[1]->createTime, "edited");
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

// The last window closed while work runs whose result nobody takes any more (a preview being
// built, the saved projects encoded ahead at the lowest priority): the program ends with its
// status once the last save is on disk, without waiting for that work, and a new start finds the
// folder free and reads the save.
TEST(ProgramEnding, TheCloseEndsOnceTheLastSaveIsOnDiskWithoutWaitingForOtherWork) {
    const struct {
        const char* what;
        bool build;       // a preview build under way, held until the test lets it go
        bool encodeAhead; // the saved projects encoded ahead, with no save to end it
    } cases[] = {
        {"a preview build under way", true, false},
        {"the saved projects encoded ahead", false, true},
    };
    constexpr int kProjects = 12, kStatus = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir scratch;
        const QString documents = scratch.filePath("documents");
        int held[2];
        ASSERT_EQ(::pipe(held), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(held[1]);
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qputenv("LUMVIK_DOCUMENTS", QFile::encodeName(documents));
            int status = 0;
            {
                GuiProgram program;
                SingleInstance instance(documents);
                if (instance.claim() != SingleInstance::Claim::sole) ::_exit(98);
                ProjectManager manager;
                const Dictionary text = TextInfo::initWithDictionary({})->toDictionary();
                for (int i = 0; i < kProjects; ++i) {
                    Dictionary form = Project::init()->toDictionary();
                    form.insert("createTime", QString::number(i));
                    form.insert("textArray", QVariantList(c.encodeAhead ? 400 : 2, text));
                    manager.projects.append(Project::initWithDictionary(form));
                }
                if (c.encodeAhead) {
                    if (!manager.save()) ::_exit(98);
                    manager.prepareSaving();
                } else {
                    manager.saveLater(manager.projects.last());
                }
                if (c.build)
                    PooledBuildRunner().run(
                        [fd = held[0]] {
                            char byte;
                            [[maybe_unused]] const ssize_t got = ::read(fd, &byte, 1);
                            return PreviewItem{};
                        },
                        [](const PreviewItem&) {});
                program.ending.finishClosing = [&] {
                    manager.finishSaving(std::chrono::milliseconds::max());
                    instance.release();
                };
                // The last window closes.
                QTimer::singleShot(0, &program.app, &QCoreApplication::quit);
                status = program.ending.windowClosed(program.app.exec() + kStatus);
            }
            std::fflush(nullptr);
            ::_exit(status);
        }
        ::close(held[0]);
        int status = 0;
        bool ended = false;
        for (QDeadlineTimer ceiling(std::chrono::minutes(2)); !ended && !ceiling.hasExpired();) {
            ended = ::waitpid(child, &status, WNOHANG) == child;
            if (!ended) QThread::msleep(20);
        }
        // Let go of the build should the child still wait for it.
        ::close(held[1]);
        if (!ended) ::waitpid(child, &status, 0);
        ASSERT_TRUE(ended) << "the end waited for work whose result nobody takes";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), kStatus);
        SingleInstance next(documents);
        EXPECT_EQ(next.claim(), SingleInstance::Claim::sole) << qPrintable(next.message());
        next.release();
        EXPECT_EQ(readAtNextStart(documents).size(), kProjects);
    }
}

}  // namespace
}  // namespace lumvik
