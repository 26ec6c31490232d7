// One program per documents folder, the two programs played by two objects of one process.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

}  // namespace
}  // namespace lumvik
