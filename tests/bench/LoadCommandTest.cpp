// `lumvik-bench load` run as a process: the start-up read of a stored project list.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "BenchRun.h"

namespace lumvik::testing {
namespace {

// Each test has its own temporary directory, which QTemporaryDir removes along with the fixture,
// so no list or output carries over to the next test.
class LoadCommandTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    BenchRun bench(const QStringList& arguments) const {
        return runBench(arguments, path("scratch"));
    }
    // The pattern wants exactly three decimals: "seconds: 0.012" passes, "seconds: 0.01" does not.
    // A mismatch is recorded and the test goes on.
    static void expectSeconds(const QString& line) {
        EXPECT_TRUE(QRegularExpression("^seconds: [0-9]+\\.[0-9]{3}$").match(line).hasMatch())
            << line.toStdString();
    }

    QTemporaryDir dir;
};

TEST_F(LoadCommandTest, CountsTheProjectsOfSmallAndLargeLists) {
    // 12 projects of 20 layers make a list of some megabytes, read in runs.
    for (const QStringList& size : {QStringList{"3", "4"}, QStringList{"12", "20"}}) {
        SCOPED_TRACE(size.join('x').toStdString());
        const QString list = path(size.join('x') + ".plist");
        ASSERT_EQ(bench(QStringList{"make-projects", list} + size).exitCode, 0);
        // Taken after the list is made, so the comparison at the end of the loop shows that
        // loading adds and removes no file, dot-files included.
        const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        const BenchRun run = bench({"load", list});
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
        const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
        // This must stop the test, since both lines are indexed next. Two lines also mean that no
        // "skipped" line is printed for a generated list.
        ASSERT_EQ(lines.size(), 2) << run.out.constData();
        EXPECT_EQ(lines[0], "projects: " + size[0]);
        expectSeconds(lines[1]);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    }

    const BenchRun odd = bench({"load", fixturePath("odd-projects.plist")});
    ASSERT_EQ(odd.exitCode, 0) << odd.err.constData();
    EXPECT_TRUE(odd.out.startsWith("projects: 4\nskipped: 2\nseconds: ")) << odd.out.constData();
}

TEST_F(LoadCommandTest, AListThatCannotBeReadFailsWithOneLine) {
    writeBytes(path("broken.plist"), "<?xml version=\"1.0\"?><plist><array><dict>");
    writeBytes(path("dict.plist"), "<?xml version=\"1.0\"?><plist><dict/></plist>");
    // The first is never created, the second ends inside an open dictionary, and the third is
    // well-formed but has a dictionary at its root instead of an array.
    for (const QString& in : {path("missing.plist"), path("broken.plist"), path("dict.plist")}) {
        SCOPED_TRACE(in.toStdString());
        const BenchRun run = bench({"load", in});
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
        EXPECT_TRUE(run.err.contains(QFileInfo(in).fileName().toUtf8())) << run.err.constData();
    }
    // entryList sorts by name by default, so the order is fixed. The missing list must not have
    // been created by the failed run.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"broken.plist", "dict.plist"}));
}

}  // namespace
}  // namespace lumvik::testing
