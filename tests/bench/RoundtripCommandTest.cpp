// `lumvik-bench roundtrip` run as a process on hand-made stored lists.

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

#include "BenchRun.h"
#include "WritingRules.h"
#include "lumvik/storedform/PropertyList.h"
#include "support/BinaryPropertyList.h"

namespace lumvik::testing {
namespace {

// The value at a path such as "0/bgArray/0/transInfo/scale" (list indexes and map keys).
QVariant valueAt(QVariant value, const QString& path) {
    // Each step replaces value with its child. An index out of range or an unknown key gives an
    // invalid QVariant, and any step after that returns an empty one, so a wrong path never
    // crashes.
    for (const QString& step : path.split(QLatin1Char('/'))) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        // A number is an index only while the current value is a list; in a map, "0" is still
        // looked up as a key.
        if (isIndex && value.typeId() == QMetaType::QVariantList)
            value = value.toList().value(index);
        else if (value.typeId() == QMetaType::QVariantMap)
            value = value.toMap().value(step);
        else
            return {};
    }
    return value;
}

QStringList outputLines(const QByteArray& out) {
    // The final newline would otherwise add an empty last entry: "a\nb\n" gives two lines, not
    // three.
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The scratch path handed to runBench lies inside the temporary directory, as do the outputs, so
// it all goes away with the fixture.
class RoundtripCommandTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    BenchRun roundtrip(const QString& in, const QString& out) const {
        return runBench({QStringLiteral("roundtrip"), in, out},
                        dir.filePath(QStringLiteral("scratch")));
    }

    QTemporaryDir dir;
};

TEST_F(RoundtripCommandTest, OddValuesComeOutAsModelText) {
    const BenchRun run = roundtrip(fixturePath("odd-projects.plist"), path("out.plist"));
    ASSERT_FALSE(run.crashed);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
    const QStringList lines = outputLines(run.out);
    // The three lines are indexed below, so a different count has to end the test here.
    ASSERT_EQ(lines.size(), 3) << run.out.constData();
    EXPECT_EQ(lines[0], "projects: 4");
    EXPECT_EQ(lines[1], "skipped: 2");
    EXPECT_TRUE(QRegularExpression("^seconds: [0-9]+\\.[0-9]{3}$").match(lines[2]).hasMatch())
        << lines[2].toStdString();

    EXPECT_TRUE(readBytes(path("out.plist")).startsWith("<?xml"));
    QString error;
    const std::optional<QVariant> written = readPropertyList(path("out.plist"), &error);
    ASSERT_TRUE(written) << error.toStdString();
    ASSERT_EQ(written->toList().size(), 4);
    // This checks the form of every scalar in the output; the table below then pins the values of
    // chosen ones.
    const QStringList failures = writingRuleFailures(*written);
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();

    struct Case {
        const char* path;
        QString expected;
    };
    // The notes on the right give the stored input. Most decimals pass through 32 bits and are
    // then written as 64-bit values, which is where the long digits come from. Near 123456789
    // neighbouring 32-bit values are 8 apart, so it becomes 123456792, the nearer of 123456784 and
    // 123456792. leftMargin is written as a 32-bit value and stays "0.1".
    const Case cases[] = {
        {"0/ratioIndex", "5"},
        {"0/thumbImage", "Tom & \"Jerry\" <3>.png"},
        {"0/bgArray/0/atTime", "0.10000000149011612"},  // "0.1" kept at 32-bit precision
        {"0/bgArray/0/duration", "5.0"},
        {"0/bgArray/0/opacity", "1e-05"},
        {"0/bgArray/0/layerIndex", "0"},                           // "abc"
        {"0/bgArray/0/maxContent", "3"},                           // "3.9"
        {"0/bgArray/0/transInfo/scale", "9.999999843067494e+16"},  // "1e17"
        {"0/bgArray/0/transInfo/posX", "0.0"},                     // "abc"
        {"0/bgArray/0/transInfo/posY", "-9.999999747378752e-06"},  // "-0.00001"
        {"0/bgArray/0/transInfo/rotateZ", "-0.0"},
        {"0/bgArray/0/transInfo/offsetScale", "12.0"},              // " 12abc"
        {"0/bgArray/0/transInfo/leftMargin", "0.1"},                // a 32-bit field
        {"0/bgArray/0/transInfo/aspectIn", "0.10000000149011612"},  // missing
        {"0/bgArray/0/contents/0/assetStart", "2.5"},
        {"0/bgArray/0/contents/0/assetDuration", "1.0"},  // a native <real> counts as missing
        {"0/bgArray/0/contents/0/mute", "true"},          // "yes"
        {"1/ratioIndex", "0"},                            // a native <integer>
        {"1/thumbVideo", "<script>alert('x')</script>"},
        {"1/textArray/0/text", QString::fromUtf8("مرحبا بالعالم\nسطر ثانٍ")},
        {"1/textArray/0/textFont", "Noto Naskh Arabic & Co"},
        {"1/textArray/0/alignment", "left"},                         // "CENTER"
        {"1/textArray/0/isNeon", "0"},                               // a native <integer>
        {"1/textArray/0/layerIndex", "1"},                           // stacked above the overlay
        {"1/textArray/0/textStrokeWidth", "9.999999747378752e-05"},  // "0.0001" as 32 bits
        {"1/textArray/0/textShadowX", "1.0000000272564224e+16"},     // "1e16"
        {"1/textArray/0/textShadowY", "123456792.0"},                // "123456789"
        {"1/textArray/0/filterGroup/0/filter", "TextSimpleFade"},    // effects before
        {"1/textArray/0/filterGroup/0/offsetTime", "0.25"},          // ".25"
        {"1/textArray/0/filterGroup/1/filter", "BGColorShowLeftFilter"},  // backgrounds
        {"1/textArray/0/contents/0/mute", "false"},                       // a native <true/>
        {"1/bgArray/0/duration", "2.25"},  // a background listed among overlays
        {"1/mediaArray/0/layerIndex", "0"},
        {"1/mediaArray/0/filterGroup/0/maskFrame", "heart.png"},
        {"1/musicArray/0/volume", "0.1"},
        {"1/musicArray/0/title", QString::fromUtf8("أغنية")},
        {"1/musicArray/0/trimStart", "1.0000000116860974e-07"},  // "1E-7"
        {"2/thumbVideo", "blank.mp4"},                           // an empty dictionary
        {"3/createTime", ""},                                    // a <date>
    };
    for (const Case& c : cases) {
        const QVariant value = valueAt(*written, QString::fromLatin1(c.path));
        // A path that leads nowhere gives an invalid QVariant, whose toString() is empty as well.
        // Without the type check the empty text expected for createTime would pass even if the key
        // were absent.
        EXPECT_EQ(value.typeId(), QMetaType::QString) << c.path;
        EXPECT_EQ(value.toString(), c.expected) << c.path;
    }
    // Lists that are not lists of dictionaries are read as empty.
    EXPECT_EQ(valueAt(*written, "3/bgArray").toList().size(), 0);
    EXPECT_EQ(valueAt(*written, "3/mediaArray").toList().size(), 0);
}

TEST_F(RoundtripCommandTest, OutputIsAFixedPointAndBinaryInputReadsTheSame) {
    // The first run turns the odd values into the model's own text. The second reads that text,
    // and must have nothing left to change.
    ASSERT_EQ(roundtrip(fixturePath("odd-projects.plist"), path("first.plist")).exitCode, 0);
    ASSERT_EQ(roundtrip(path("first.plist"), path("second.plist")).exitCode, 0);
    const QByteArray first = readBytes(path("first.plist"));
    // Two empty results would compare equal and prove nothing.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(readBytes(path("second.plist")), first);

    const QByteArray binary = binaryFromXml(readBytes(fixturePath("odd-projects.plist")));
    // Makes sure the conversion really gave the binary format, whose files start with these eight
    // bytes, so that the run below does not read XML again.
    ASSERT_TRUE(binary.startsWith("bplist00"));
    writeBytes(path("in.bplist"), binary);
    const BenchRun run = roundtrip(path("in.bplist"), path("from-binary.plist"));
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.startsWith("projects: 4\nskipped: 2\n")) << run.out.constData();
    // The same values in the other encoding, native dates and numbers included, must lead to the
    // same bytes as the XML did.
    EXPECT_EQ(readBytes(path("from-binary.plist")), first);
}

TEST_F(RoundtripCommandTest, UnreadableInputLeavesOutputAlone) {
    const QByteArray fixture = readBytes(fixturePath("odd-projects.plist"));
    // An empty fixture would make the truncated case the same as the empty one.
    ASSERT_FALSE(fixture.isEmpty());
    struct Case {
        const char* name;
        std::optional<QByteArray> input;  // nullopt: no file at all
    };
    // The inputs fail in different ways: no file, XML cut off halfway, sound XML with a dictionary
    // at its root, no bytes at all, and a binary header followed by bytes that are all 0xff.
    const Case cases[] = {
        {"missing", std::nullopt},
        {"truncated", fixture.left(fixture.size() / 2)},
        {"not-an-array",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict/></plist>\n"},
        {"empty", QByteArray()},
        {"binary-garbage", QByteArray("bplist00") + QByteArray(64, '\xff')},
    };
    // A time well in the past shows up a rewrite of OUT even if the same content were put back.
    const QDateTime oldTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    for (const Case& c : cases) {
        for (const bool outExists : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (outExists ? ", OUT exists" : ", no OUT"));
            // A new folder for each combination, so the listings hold this case's files alone. The
            // scratch path is in the fixture's directory, outside the folder being listed.
            QTemporaryDir work;
            const QString in = work.filePath(QString::fromLatin1(c.name) + ".plist");
            const QString out = work.filePath("out.plist");
            if (c.input) writeBytes(in, *c.input);
            if (outExists) {
                writeBytes(out, "kept");
                QFile file(out);
                // setFileTime needs an open file, and ReadWrite opens it without truncating, so
                // "kept" stays. The file is closed at the end of this block, before the command
                // runs.
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_TRUE(file.setFileTime(oldTime, QFileDevice::FileModificationTime));
            }
            const QStringList before = QDir(work.path()).entryList(QDir::Files | QDir::Hidden);

            const BenchRun run = runBench({"roundtrip", in, out}, dir.filePath("scratch"));
            EXPECT_FALSE(run.crashed);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
            // One newline in all, and that one at the end, means exactly one complete line.
            EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
            EXPECT_TRUE(run.err.endsWith('\n'));
            EXPECT_TRUE(run.err.contains(QFileInfo(in).fileName().toUtf8())) << run.err.constData();
            // Hidden files are listed too, so a temporary file left beside OUT would be noticed.
            EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), before);
            if (outExists) {
                EXPECT_EQ(readBytes(out), "kept");
                EXPECT_EQ(QFileInfo(out).lastModified(), oldTime);
            } else {
                EXPECT_FALSE(QFileInfo::exists(out));
            }
        }
    }
}

TEST_F(RoundtripCommandTest, UnwritableOutputFailsWithOneLine) {
    QDir(dir.path()).mkdir("folder");
    // One path has a parent folder that does not exist, the other names an existing folder. The
    // input is readable, so the failure comes from the output.
    for (const QString& out : {path("no-such-folder/out.plist"), path("folder")}) {
        SCOPED_TRACE(out.toStdString());
        const BenchRun run = roundtrip(fixturePath("odd-projects.plist"), out);
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.constData();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
    }
    // The folder must not have been replaced by a file.
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

}  // namespace
}  // namespace lumvik::testing
