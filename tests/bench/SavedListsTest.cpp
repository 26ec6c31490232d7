// Every list the program writes reads back whole: lists saved through the program's own saving
// at the largest sizes a person makes, read as the program reads them at start-up and written back
// unchanged.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchRun.h"

namespace lumvik::testing {
namespace {

// Minutes, not seconds: these lists are hundreds of megabytes.
constexpr int kTimeoutMs = 600000;

TEST(SavedListsTest, ListsAsLargeAsPeopleMakeReadBackWhole) {
    QTemporaryDir dir;
    const QString resources = QStringLiteral(LUMVIK_TEST_RESOURCES);
    const auto bench = [&](const QStringList& arguments) {
        return runBench(arguments, dir.filePath("scratch"), resources, kTimeoutMs);
    };
    const QString list = dir.filePath("projects"), again = dir.filePath("again");
    const struct {
        const char* name;
        QStringList make;
        const char* projects;
    } cases[] = {
        // About 190 MB and 5 million values.
        {"2,000 saved templates", {"make-template-projects", list, "2000"}, "2000"},
        // Some 50,000 values each.
        {"200 projects with 600-letter captions styled letter by letter",
         {"make-template-projects", list, "200", "600"},
         "200"},
        {"640 projects of ten layers", {"make-projects", list, "640", "10"}, "640"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BenchRun made = bench(c.make);
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();
        ASSERT_FALSE(made.crashed);
        // Read as at start-up, built and written again through the store, the list is the same,
        // byte for byte.
        const BenchRun roundtrip = bench({"roundtrip", list, again});
        ASSERT_EQ(roundtrip.exitCode, 0) << roundtrip.err.constData();
        EXPECT_TRUE(roundtrip.out.startsWith(QByteArray("projects: ") + c.projects + "\n"))
            << roundtrip.out.constData();
        EXPECT_EQ(QFileInfo(again).size(), QFileInfo(list).size());
        EXPECT_TRUE(readBytes(again) == readBytes(list));
    }
}

}  // namespace
}  // namespace lumvik::testing
