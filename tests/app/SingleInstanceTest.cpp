// One program per documents folder, the two programs played by two objects of one process.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/SingleInstance.h"

namespace lumvik {
namespace {

using Claim = SingleInstance::Claim;

TEST(SingleInstance, ALaterStartOnTheSameFolderAsksTheFirstForItsWindowAndEnds) {
    QTemporaryDir scratch;
    qputenv("XDG_DATA_HOME", scratch.filePath("data").toUtf8());
    int argc = 1;
    char name[] = "app_tests";
    char* argv[] = {name};
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumvik-instance-test"));
    const QString documents = scratch.filePath("documents");
    const QString elsewhere = scratch.filePath("other documents");
    QDir().mkpath(documents);
    QDir().mkpath(elsewhere);

    auto first = std::make_unique<SingleInstance>(documents);
    int raised = 0;
    first->raise = [&] { ++raised; };
    ASSERT_EQ(first->claim(), Claim::sole);
    // The lock stands beside the list it guards.
    EXPECT_TRUE(QFile::exists(QDir(documents).filePath("projects.lock")));
    SingleInstance other(elsewhere);
    EXPECT_EQ(other.claim(), Claim::sole);  // a program of its own

    // Another data folder changes nothing: the documents folder is what the two would share.
    qputenv("XDG_DATA_HOME", scratch.filePath("other data").toUtf8());
    SingleInstance later(documents);
    EXPECT_EQ(later.claim(), Claim::another);
    EXPECT_TRUE(later.message().contains("brought to the front")) << qPrintable(later.message());
    const QDeadlineTimer deadline(5000);
    while (raised == 0 && !deadline.hasExpired()) QCoreApplication::processEvents();
    EXPECT_EQ(raised, 1);

    // The first program ends: the next start is the only one again.
    first.reset();
    SingleInstance next(documents);
    EXPECT_EQ(next.claim(), Claim::sole);
    next.release();
    EXPECT_FALSE(QFile::exists(QDir(documents).filePath("projects.lock")));

    // A folder where no lock can be made: the start says so (and must not save over the lists).
    QFile blocker(scratch.filePath("a file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SingleInstance unlocked(scratch.filePath("a file/documents"));
    EXPECT_EQ(unlocked.claim(), Claim::unlocked);
    EXPECT_TRUE(unlocked.message().contains("cannot be locked")) << qPrintable(unlocked.message());
    EXPECT_TRUE(unlocked.message().contains("nothing will be saved"));
}

// Only a regular file is taken as the lock. Anything else of that name would hang the start (a
// pipe is waited on) or stand for a program that does not run (a folder): it is moved aside with
// a time suffix, and the start takes the lock as any start does.
TEST(SingleInstance, AnEntryThatIsNoFileInTheLocksPlaceIsMovedAside) {
    int argc = 1;
    char name[] = "app_tests";
    char* argv[] = {name};
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString documents = scratch.filePath("documents");
    const QString lock = QDir(documents).filePath("projects.lock");
    const QByteArray path = QFile::encodeName(lock);
    const struct {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        {"a named pipe", [&] { return ::mkfifo(path.constData(), 0600) == 0; }},
        {"a folder", [&] { return QDir().mkpath(lock + "/inside"); }},
        {"a link to a file",
         [&] {
             QFile(scratch.filePath("elsewhere")).open(QIODevice::WriteOnly);
             return ::symlink(QFile::encodeName(scratch.filePath("elsewhere")).constData(),
                              path.constData()) == 0;
         }},
        {"a link to nothing", [&] { return ::symlink("nothing", path.constData()) == 0; }},
        {"a link to a device", [&] { return ::symlink("/dev/zero", path.constData()) == 0; }},
    };
    // Before, a pipe held the start up for ever: this ends the test instead.
    ::alarm(60);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(documents).removeRecursively();
        QDir().mkpath(documents);
        ASSERT_TRUE(c.make());
        {
            SingleInstance start(documents);
            EXPECT_EQ(start.claim(), Claim::sole) << qPrintable(start.message());
            EXPECT_TRUE(start.movedAside().startsWith("projects.lock.not-a-file-"))
                << qPrintable(start.movedAside());
            struct stat taken {};
            ASSERT_EQ(::lstat(path.constData(), &taken), 0);
            EXPECT_TRUE(S_ISREG(taken.st_mode));
            // What was there is kept as it was, under its new name.
            struct stat kept {};
            EXPECT_EQ(
                ::lstat(QFile::encodeName(QDir(documents).filePath(start.movedAside())).constData(),
                        &kept),
                0);
            // The lock holds against a later start.
            SingleInstance later(documents);
            EXPECT_EQ(later.claim(), Claim::another);
        }
        // Let go of, it is gone, and what was moved aside stays.
        EXPECT_EQ(QDir(documents)
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                      .size(),
                  1);
    }
    ::alarm(0);
}

}  // namespace
}  // namespace lumvik
