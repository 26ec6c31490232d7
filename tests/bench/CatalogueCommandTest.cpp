// `lumvik-bench catalogue` run as a process on a small AppData written into its resources folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include "BenchRun.h"
#include "lumvik/storedform/PropertyList.h"

namespace lumvik::testing {
namespace {

QVariantMap entry(const QString& key, const QVariant& value) {
    return {{key, value}};
}

// Every catalogue with a different number of entries, so that a mixed-up order shows.
QVariantMap appData() {
    // The same entry is listed twice below, so two templates of one category must count as 2.
    QVariantMap templatesEntry = entry("templates", QVariantList{});
    templatesEntry["category"] = "Love";
    return {
        {"ratio", QVariantList{entry("title", "9:16"), entry("title", "1:1"), entry("title", "4:5"),
                               entry("title", "16:9")}},
        {"templates", QVariantList{templatesEntry, templatesEntry}},
        {"stickers", QVariantList{entry("items", QVariantList{})}},
        {"stickeranim", QVariantList{}},
        {"colors", QVariantList{"#000000", "#ffffff", "#ff0000", "#00ff00", "#0000ff"}},
        {"gradient", QVariantList{QVariantMap{}, QVariantMap{}, QVariantMap{}}},
        {"music", QVariantList{entry("items", QVariantList{}), entry("items", QVariantList{}),
                               entry("items", QVariantList{}), entry("items", QVariantList{}),
                               entry("items", QVariantList{}), entry("items", QVariantList{})}},
        {"background", QVariantList{entry("items", QVariantList{})}},
        {"fonts", QVariantList{entry("category", "Arabic"), entry("category", "Latin")}},
        {"textstyle", QVariantList{QVariantMap{}, QVariantMap{}, QVariantMap{}, QVariantMap{},
                                   QVariantMap{}, QVariantMap{}, QVariantMap{}}},
        {"textanim",
         QVariantList{QVariantMap{{"category", "Fade"}, {"templates", QVariantList{}}}}},
    };
}

// Each test gets a temporary folder of its own, removed with the fixture. The scratch folder
// inside it doesn't exist until writeAppData or runBench makes it.
class CatalogueCommandTest : public ::testing::Test {
  protected:
    QString scratch() const { return dir.filePath("scratch"); }
    void writeAppData(const QVariant& value) {
        // A failed ASSERT leaves just this helper; the test that called it goes on and fails at
        // its own checks.
        ASSERT_TRUE(QDir().mkpath(scratch() + "/resources"));
        // The path matches the resources folder runBench hands to the program when it is given no
        // other.
        ASSERT_TRUE(writePropertyListAtomically(scratch() + "/resources/AppData.plist", value));
    }

    QTemporaryDir dir;
};

TEST_F(CatalogueCommandTest, OneLinePerCatalogueInReadingOrder) {
    writeAppData(appData());
    const BenchRun run = runBench({"catalogue"}, scratch());
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
    // The whole output is compared, so an extra line fails too. A QVariantMap sorts by key
    // (background first), so this order can't come from walking the map.
    EXPECT_EQ(run.out,
              "ratio: 4\ntemplates: 2\nstickers: 1\nstickeranim: 0\ncolors: 5\ngradient: 3\n"
              "music: 6\nbackground: 1\nfonts: 2\ntextstyle: 7\ntextanim: 1\n");
}

TEST_F(CatalogueCommandTest, BadCataloguesAreNamedOnStandardError) {
    QVariantMap data = appData();
    data.remove("music");
    // One string and one number: the expected "colors: 1" means the bad entry is dropped and the
    // good one still counts.
    data["colors"] = QVariantList{"#000000", 3};
    writeAppData(data);
    const BenchRun run = runBench({"catalogue"}, scratch());
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // The line breaks on both sides pin the full line, so that a count such as 11 can't pass for
    // 1.
    EXPECT_TRUE(run.out.contains("\ncolors: 1\n")) << run.out.constData();
    EXPECT_TRUE(run.out.contains("\nmusic: 0\n")) << run.out.constData();
    const QList<QByteArray> lines = run.err.trimmed().split('\n');
    // One line for each bad catalogue, in the order of the output: colors before music, although
    // music was spoiled first. The exit code stays 0, since the other catalogues are usable.
    ASSERT_EQ(lines.size(), 2) << run.err.constData();
    EXPECT_TRUE(lines[0].contains("\"colors\"")) << lines[0].constData();
    EXPECT_TRUE(lines[1].contains("\"music\"")) << lines[1].constData();
}

TEST_F(CatalogueCommandTest, NoReadableAppDataFails) {
    // The missing case has to run first: its runBench creates the resources folder, which
    // writeBytes needs in the second pass and doesn't make itself.
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "not a property list" : "missing");
        if (present) writeBytes(scratch() + "/resources/AppData.plist", "AppData");
        const BenchRun run = runBench({"catalogue"}, scratch());
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 1);
        // All eleven catalogues are still listed, each with 0, even though the run fails.
        EXPECT_EQ(run.out.count('\n'), 11);
        EXPECT_EQ(run.out.count(": 0\n"), 11) << run.out.constData();
        // A single line about the file, not one for each catalogue as in the test below.
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
        EXPECT_TRUE(run.err.contains("AppData")) << run.err.constData();
    }
}

// Readable, but not one catalogue in it is a list: nothing usable, so the run fails, each
// catalogue named.
TEST_F(CatalogueCommandTest, AppDataWithoutASingleCatalogueListFails) {
    QVariantMap data = appData();
    // Replaces the values and keeps the keys, so every catalogue is present but of the wrong type.
    for (auto it = data.begin(); it != data.end(); ++it) it.value() = "not a list";
    writeAppData(data);
    const BenchRun run = runBench({"catalogue"}, scratch());
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.count(": 0\n"), 11) << run.out.constData();
    EXPECT_EQ(run.err.count('\n'), 11) << run.err.constData();
}

}  // namespace
}  // namespace lumvik::testing
