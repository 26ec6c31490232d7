// The command dispatch of lumvik-bench: usage text and exit status 2 on a wrong command line.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchRun.h"

namespace lumvik::testing {
namespace {

TEST(BenchCommandLineTest, WrongCommandLinesShowUsage) {
    QTemporaryDir dir;
    // In turn: no command, an unknown one, then known commands with too few or too many arguments.
    // A fresh QTemporaryDir is used, so none of these paths exist beforehand.
    const QList<QStringList> cases = {
        {},
        {"frobnicate"},
        {"roundtrip"},
        {"roundtrip", dir.filePath("in"), dir.filePath("out"), dir.filePath("extra")},
        {"make-projects", dir.filePath("out")},
        {"load"},
        {"catalogue", dir.filePath("out")},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const BenchRun run = runBench(arguments, dir.filePath("scratch"));
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 2);
        // Usage for a wrong command line belongs on standard error; standard output must stay
        // empty.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
        EXPECT_TRUE(run.err.contains("usage: lumvik-bench <command>")) << run.err.constData();
        EXPECT_TRUE(run.err.contains("roundtrip IN OUT"));
        EXPECT_TRUE(run.err.contains("make-projects OUT N LAYERS"));
        EXPECT_TRUE(run.err.contains("load IN"));
        EXPECT_TRUE(run.err.contains("catalogue"));
    }
    // "out" lies beside the scratch folder, which runBench fills, so its existence would mean that
    // a command had run in spite of its wrong arguments.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out")));
}

TEST(BenchCommandLineTest, HelpGoesToStandardOutput) {
    QTemporaryDir dir;
    const BenchRun run = runBench({"--help"}, dir.filePath("scratch"));
    // Asking for help is no error: exit code 0, and the usage text moves to the other stream.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("usage: lumvik-bench <command>")) << run.out.constData();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
}

}  // namespace
}  // namespace lumvik::testing
