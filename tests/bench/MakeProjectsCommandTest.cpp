// `lumvik-bench make-projects`: the benchmark input is in the model's own stored form.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include "BenchRun.h"
#include "WritingRules.h"
#include "lumvik/storedform/PropertyList.h"

namespace lumvik::testing {
namespace {

class MakeProjectsCommandTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    BenchRun bench(const QStringList& arguments) const {
        return runBench(arguments, path("scratch"));
    }

    QTemporaryDir dir;
};

TEST_F(MakeProjectsCommandTest, GeneratedProjectsComeBackFromTheModelUnchanged) {
    // Three projects of 12 layers each, hence the 36 layers expected in the output.
    const BenchRun made = bench({"make-projects", path("in.plist"), "3", "12"});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const QByteArray generated = readBytes(path("in.plist"));
    // The byte count is taken from the file read back, so the printed figure has to match what is
    // on disk.
    EXPECT_EQ(
        made.out,
        QStringLiteral("projects: 3\nlayers: 36\nbytes: %1\n").arg(generated.size()).toUtf8());
    EXPECT_TRUE(generated.startsWith("<?xml"));

    // The same list every time, so that figures from different runs compare.
    ASSERT_EQ(bench({"make-projects", path("again.plist"), "3", "12"}).exitCode, 0);
    EXPECT_EQ(readBytes(path("again.plist")), generated);

    const BenchRun run = bench({"roundtrip", path("in.plist"), path("out.plist")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.startsWith("projects: 3\nseconds: ")) << run.out.constData();
    // Equal bytes mean that reading, building and writing changed no text, so the generator
    // already writes each value as the model would.
    EXPECT_EQ(readBytes(path("out.plist")), generated);

    // The round trip alone would not notice a rule that generator and model break in the same way,
    // so the list is also held against rules worked out separately.
    const auto list = readPropertyList(path("in.plist"));
    ASSERT_TRUE(list);
    const QStringList failures = writingRuleFailures(*list);
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

TEST_F(MakeProjectsCommandTest, ProjectsHoldEveryKindOfLayer) {
    ASSERT_EQ(bench({"make-projects", path("in.plist"), "2", "10"}).exitCode, 0);
    const auto list = readPropertyList(path("in.plist"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->toList().size(), 2);
    for (const QVariant& value : list->toList()) {
        const QVariantMap project = value.toMap();
        const QVariantList backgrounds = project["bgArray"].toList();
        const QVariantList media = project["mediaArray"].toList();
        const QVariantList texts = project["textArray"].toList();
        // The layers argument counts all four kinds together: here they must add up to 10 in each
        // project.
        EXPECT_EQ(backgrounds.size() + media.size() + texts.size() +
                      project["musicArray"].toList().size(),
                  10);
        // Without these two checks a project with no backgrounds would meet the bounds below as 0
        // <= 0 <= 0, and one with no texts would skip the text loop.
        ASSERT_FALSE(backgrounds.isEmpty());
        ASSERT_FALSE(texts.isEmpty());
        qsizetype contents = 0, masks = 0, stickers = 0;
        for (const QVariant& layer : backgrounds)
            contents += layer.toMap()["contents"].toList().size();
        // The bounds are on the sum, not on each layer: two backgrounds may hold from 2 to 6
        // contents between them.
        EXPECT_GE(contents, backgrounds.size());
        EXPECT_LE(contents, 3 * backgrounds.size());
        for (const QVariant& layer : media) {
            const QVariantMap map = layer.toMap();
            if (map["mediaType"] == "sticker") ++stickers;
            // value(0) on an empty list gives an invalid QVariant, which turns into an empty map
            // and then an empty text, so a layer without a filter group just counts as unmasked.
            if (!map["filterGroup"].toList().value(0).toMap()["maskFrame"].toString().isEmpty())
                ++masks;
        }
        // The counters restart for each project, so every project needs a sticker and a mask of
        // its own.
        EXPECT_GT(stickers, 0);
        EXPECT_GT(masks, 0);
        for (const QVariant& text : texts) {
            const QVariantList records = text.toMap()["filterGroup"].toList();
            EXPECT_GE(records.size(), 2);
            // The background record comes after the effects, so it has to be the last one.
            EXPECT_TRUE(records.last().toMap()["filter"].toString().startsWith("BGColorShow"));
        }
        EXPECT_FALSE(project["musicArray"].toList().isEmpty());
    }
}

TEST_F(MakeProjectsCommandTest, CountsOutOfRangeAreRefused) {
    // Negative, not a number, too many layers, too many projects. In the last pair each count is
    // below those refused on their own, but together they ask for 2,000,000 layers.
    const QList<QStringList> counts = {
        {"-1", "3"}, {"2", "x"}, {"2", "1001"}, {"100001", "1"}, {"2000", "1000"}};
    for (const QStringList& nAndLayers : counts) {
        SCOPED_TRACE(nAndLayers.join(' ').toStdString());
        const BenchRun run = bench(QStringList{"make-projects", path("out.plist")} + nAndLayers);
        EXPECT_FALSE(run.crashed);
        // Refused arguments exit with 2, which keeps them apart from the 1 that an unreadable list
        // gives.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
        EXPECT_FALSE(QFileInfo::exists(path("out.plist")));
    }
}

}  // namespace
}  // namespace lumvik::testing
