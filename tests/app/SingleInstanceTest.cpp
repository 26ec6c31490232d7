// One program per documents folder, the two programs played by two objects of one process.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "app/SingleInstance.h"

namespace lumvik {
namespace {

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
    ASSERT_TRUE(first->claim());
    SingleInstance other(elsewhere);
    EXPECT_TRUE(other.claim());  // a program of its own

    SingleInstance later(documents);
    EXPECT_FALSE(later.claim());
    EXPECT_TRUE(later.message().contains("brought to the front")) << qPrintable(later.message());
    const QDeadlineTimer deadline(5000);
    while (raised == 0 && !deadline.hasExpired()) QCoreApplication::processEvents();
    EXPECT_EQ(raised, 1);

    // The first program ends: the next start is the only one again.
    first.reset();
    SingleInstance next(documents);
    EXPECT_TRUE(next.claim());
}

}  // namespace
}  // namespace lumvik
