/*
 * Checks the global helpers for paths, file copies, image saving, folder clean-up, and time and
 * colour text against fixed expectations. The file tests work on real temporary folders, which the
 * fixture names in two environment variables before a test and withdraws after it. Where an
 * operation is meant to fail, the tests look at the result it returns and also at the disk: old
 * bytes unchanged and no extra file left behind. The helpers without side effects are checked with
 * tables of cases, where the edge values sit beside the ordinary ones.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "FileSizeLimit.h"
#include "lumvik/global/Global.h"

namespace lumvik {
namespace {

// Returns nothing because ASSERT_TRUE needs a void function. A failure here ends only this helper
// and is recorded against the test that called it. The file is closed, and so flushed, when it
// goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A file that cannot be opened gives a marker text, so it can never be mistaken for an empty file
// in a comparison.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Each test gets its own fixture object and with it new, empty folders, so the file counts in the
// tests start from zero.
class GlobalFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed assertion here keeps the test body from running, so nothing is written by way
        // of a folder that was never made.
        ASSERT_TRUE(documents.isValid() && resources.isValid() && outside.isValid());
        qputenv("LUMVIK_DOCUMENTS", documents.path().toUtf8());
        qputenv("LUMVIK_RESOURCES", resources.path().toUtf8());
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a value left behind would reach the
        // tests that run next.
        qunsetenv("LUMVIK_DOCUMENTS");
        qunsetenv("LUMVIK_RESOURCES");
    }
    QString doc(const QString& name) const { return documents.filePath(name); }

    // Only the first two are made known to the helpers. The third holds the targets of links, to
    // show that work in the documents folder does not reach through them. All are deleted with the
    // fixture.
    QTemporaryDir documents, resources, outside;
};

TEST(GlobalTest, Constants) {
    EXPECT_EQ(Global::previewRenderSize, 2048.0);
    EXPECT_EQ(Global::pickedImageMaxSide, 1080.0);
    EXPECT_EQ(Global::themeColor, QColor(128, 64, 202));
    EXPECT_EQ(Global::themeColor.alphaF(), 1.0f);
}

TEST_F(GlobalFilesTest, PathsStayInsideTheirFolders) {
    EXPECT_EQ(Global::documentsPath("result.mov"), doc("result.mov"));
    // Neither the subfolder nor the file exists at this point: the path is only put together, not
    // looked up.
    EXPECT_EQ(Global::documentsSubfolderPath("projects", "a.plist"), doc("projects/a.plist"));

    // A name has to be a single plain path component. Separators of either kind, the dot names,
    // and null or empty text are refused with an empty path, whether they come as the folder or as
    // the file.
    for (const QString& bad : {QString(), QString(""), QString("."), QString(".."), QString("a/b"),
                               QString("../x"), QString("a\\b"), QString("/etc")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_TRUE(Global::documentsPath(bad).isEmpty());
        EXPECT_TRUE(Global::documentsSubfolderPath(bad, "a").isEmpty());
        EXPECT_TRUE(Global::documentsSubfolderPath("projects", bad).isEmpty());
    }
    // The empty path names nothing, even with files around.
    writeFile(doc("x"), "x");
    EXPECT_FALSE(Global::fileExists(QString()));
    EXPECT_FALSE(Global::isFile(QString()));
    Global::removeFile(QString());
    EXPECT_TRUE(QFile::exists(doc("x")));
}

TEST_F(GlobalFilesTest, ResourcePath) {
    writeFile(resources.filePath("clip.mp4"), "movie");
    EXPECT_EQ(Global::resourcePath("clip", "mp4"), resources.filePath("clip.mp4"));
    EXPECT_EQ(Global::resourcePath("clip.mp4"), resources.filePath("clip.mp4"));
    // A resource is looked up on disk, so a name with no file behind it gives no value instead of
    // a path that leads nowhere.
    EXPECT_EQ(Global::resourcePath("clip", "mov"), std::nullopt);
    EXPECT_EQ(Global::resourcePath("../clip", "mp4"), std::nullopt);
}

TEST_F(GlobalFilesTest, ExistsIsFileAndRemove) {
    writeFile(doc("file"), "x");
    ASSERT_TRUE(QDir(documents.path()).mkdir("folder"));

    EXPECT_TRUE(Global::fileExists(doc("file")));
    EXPECT_TRUE(Global::isFile(doc("file")));
    // fileExists is true for a folder as well; isFile is the one that tells the two apart.
    EXPECT_TRUE(Global::fileExists(doc("folder")));
    EXPECT_FALSE(Global::isFile(doc("folder")));
    EXPECT_FALSE(Global::fileExists(doc("missing")));
    EXPECT_FALSE(Global::isFile(doc("missing")));

    Global::removeFile(doc("file"));
    Global::removeFile(doc("folder"));  // an empty folder is still never removed
    // Removing what is not there passes quietly, so callers need not check first.
    Global::removeFile(doc("missing"));
    EXPECT_FALSE(QFile::exists(doc("file")));
    EXPECT_TRUE(QFileInfo(doc("folder")).isDir());
}

TEST_F(GlobalFilesTest, CopyFileReplacesDestination) {
    writeFile(doc("src"), "new content");
    EXPECT_TRUE(Global::copyFile(doc("src"), doc("fresh")));
    EXPECT_EQ(readFile(doc("fresh")), "new content");

    // The old text has 26 bytes and the new one 11, so writing over it without cutting the file
    // would leave a tail of 15 old bytes.
    writeFile(doc("old"), "old content that is longer");
    EXPECT_TRUE(Global::copyFile(doc("src"), doc("old")));
    EXPECT_EQ(readFile(doc("old")), "new content");
    EXPECT_EQ(readFile(doc("src")), "new content");
    // The three are src, fresh and old.
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files).size(), 3);  // no temporaries left
}

// The source and the destination are one file here, by the same path or through a link. Opening
// the destination for writing would empty the source before it was read, so the copy has to notice
// this and report success without touching anything.
TEST_F(GlobalFilesTest, CopyFileOntoItselfKeepsTheFile) {
    writeFile(doc("src"), "content");
    ASSERT_TRUE(QFile::link(doc("src"), doc("link")));
    EXPECT_TRUE(Global::copyFile(doc("src"), doc("src")));
    EXPECT_TRUE(Global::copyFile(doc("src"), doc("link")));
    EXPECT_TRUE(Global::copyFile(doc("link"), doc("src")));
    EXPECT_EQ(readFile(doc("src")), "content");
    // The link was the destination once and must still be a link, not a second plain copy put in
    // its place.
    EXPECT_TRUE(QFileInfo(doc("link")).isSymLink());
}

TEST_F(GlobalFilesTest, FailedCopyLeavesBothSides) {
    writeFile(doc("src"), "content");
    writeFile(doc("dst"), "old");
    ASSERT_TRUE(QDir(documents.path()).mkdir("folder"));
    writeFile(doc("folder/inside"), "kept");

    // In turn: no such source, a folder as the source, a folder as the destination, a destination
    // in a folder that does not exist, and no destination at all.
    EXPECT_FALSE(Global::copyFile(doc("missing"), doc("dst")));
    EXPECT_FALSE(Global::copyFile(doc("folder"), doc("dst")));
    EXPECT_FALSE(Global::copyFile(doc("src"), doc("folder")));
    EXPECT_FALSE(Global::copyFile(doc("src"), doc("no-such-folder/dst")));
    EXPECT_FALSE(Global::copyFile(doc("src"), QString()));

    EXPECT_EQ(readFile(doc("src")), "content");
    EXPECT_EQ(readFile(doc("dst")), "old");
    // The folder used as a destination has something in it, so replacing it would have cost that
    // file.
    EXPECT_EQ(readFile(doc("folder/inside")), "kept");
    // QDir::Files leaves the folder out, so the two are src and dst; a third would be a temporary
    // file from a failed copy.
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(GlobalFilesTest, CopyThatRunsOutOfDiskLeavesTheOldCopy) {
    writeFile(doc("src"), QByteArray(3000, 'n'));
    writeFile(doc("dst"), "old");
    {
        // The copy needs 3000 bytes and no file may grow past 1024, so writing breaks off partway.
        // The limit ends with the block, before the checks that follow.
        testing::FileSizeLimit full(1024);
        // If the limit did not take hold the copy would succeed, and the next line would fail for
        // a reason that has nothing to do with copying.
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(Global::copyFile(doc("src"), doc("dst")));
    }
    EXPECT_EQ(readFile(doc("dst")), "old");
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(GlobalFilesTest, SavedImageReplacesTheOldFileOnlyWhenWhole) {
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::red);
    // A pattern that compresses badly, so that its PNG cannot fit in the 1024 bytes allowed below.
    // Pixel (30, 20), for one, gets red 210, green 260 % 256 = 4 and blue 600 % 256 = 88.
    QImage noisy(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x * y) % 256));
    ASSERT_TRUE(Global::saveImage(small, doc("picture.png"), "PNG"));
    // The whole file is kept for comparison, so even a single changed byte would show later.
    const QByteArray first = readFile(doc("picture.png"));
    EXPECT_EQ(QImage(doc("picture.png")).pixelColor(3, 3), QColor(Qt::red));
    {
        // As on a full disk: the new picture does not fit.
        testing::FileSizeLimit full(1024);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(Global::saveImage(noisy, doc("picture.png"), "PNG"));
    }
    EXPECT_EQ(readFile(doc("picture.png")), first);
    // An image with no pixels is refused before it can harm the picture already there.
    EXPECT_FALSE(Global::saveImage(QImage(), doc("picture.png"), "PNG"));
    EXPECT_FALSE(Global::saveImage(small, doc("no-such-folder/picture.png"), "PNG"));
    // Hidden files are counted too, so a temporary file with a leading dot would not go unnoticed.
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The same picture saves once the limit is gone, which shows that its size was what stopped it
    // before.
    ASSERT_TRUE(Global::saveImage(noisy, doc("picture.png"), "PNG"));
    EXPECT_EQ(QImage(doc("picture.png")).size(), QSize(200, 200));
}

// A copy or an image is renamed into place, which would turn a pipe or a device into a plain
// file: those are refused and stay what they are. (A scratch pipe stands in for a device, which
// a faulty writer would destroy.)
TEST_F(GlobalFilesTest, CopiesAndImagesNeverReplaceAPipeOrADevice) {
    writeFile(doc("src"), "content");
    ASSERT_EQ(::mkfifo(QFile::encodeName(doc("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(doc("pipe"), doc("to-pipe")));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Once by its own name and once through a link, since looking at the link alone would not show
    // what lies behind it.
    for (const QString& out : {doc("pipe"), doc("to-pipe")}) {
        // Opening a pipe for writing normally waits for a reader, and there is none here, so the
        // refusal has to come from the kind of file and not from a failed write.
        EXPECT_FALSE(Global::copyFile(doc("src"), out)) << out.toStdString();
        EXPECT_FALSE(Global::saveImage(image, out, "PNG")) << out.toStdString();
    }
    struct stat facts {};
    EXPECT_TRUE(::stat(QFile::encodeName(doc("pipe")).constData(), &facts) == 0 &&
                S_ISFIFO(facts.st_mode));
    EXPECT_TRUE(QFileInfo(doc("to-pipe")).isSymLink());
    // QDir::Files does not list the pipe itself, only src and the link, sorted by name. Any
    // further name would be a leftover.
    EXPECT_EQ(QDir(documents.path()).entryList(QDir::Files), (QStringList{"src", "to-pipe"}));
}

TEST_F(GlobalFilesTest, CreateDirectory) {
    const QString name = Global::createDirectory();
    // Only the name comes back, not the path. Its hour runs from 01 to 12, as in
    // 2024-03-09-01-07-08.090.
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\d-(0[1-9]|1[0-2])-\d\d-\d\d\.\d{3}$)")
                    .match(name)
                    .hasMatch())
        << name.toStdString();
    EXPECT_TRUE(QFileInfo(doc(name)).isDir());

    // A documents "folder" that is a file refuses.
    writeFile(doc("plain"), "x");
    // Changed in the middle of the test: the helper has to read the variable when it is called.
    // TearDown removes this value as it does the first.
    qputenv("LUMVIK_DOCUMENTS", doc("plain").toUtf8());
    EXPECT_EQ(Global::createDirectory(), QString());
}

TEST_F(GlobalFilesTest, CleanFolderRemovesTreeButNotLinkTargets) {
    const QString root = doc("tree");
    ASSERT_TRUE(QDir().mkpath(root + "/a/b/c"));
    writeFile(root + "/top", "1");
    // A listing that passed over hidden files would leave this one behind, and its folder could
    // then not be removed.
    writeFile(root + "/.hidden", "2");
    writeFile(root + "/a/b/c/deep", "3");
    writeFile(outside.filePath("keep.txt"), "outside");
    // Links have to go as links. Following this one would delete keep.txt outside the tree.
    ASSERT_TRUE(QFile::link(outside.path(), root + "/a/linkToFolder"));
    ASSERT_TRUE(QFile::link(outside.filePath("keep.txt"), root + "/linkToFile"));
    // The target does not exist, so QFileInfo::exists is false for this link. Code that asked that
    // first would skip it and be left with a folder that is not empty.
    ASSERT_TRUE(QFile::link(outside.filePath("gone"), root + "/brokenLink"));

    Global::cleanFolder(root);
    EXPECT_FALSE(QFileInfo(root).exists());
    EXPECT_EQ(readFile(outside.filePath("keep.txt")), "outside");
    EXPECT_TRUE(QDir(outside.path()).exists());
}

TEST_F(GlobalFilesTest, CleanFolderLeavesWhatItCannotList) {
    writeFile(doc("file"), "x");
    Global::cleanFolder(doc("file"));
    Global::cleanFolder(doc("missing"));
    // In Qt a QDir with an empty path means the current directory, so the empty path has to be
    // turned away before any listing.
    Global::cleanFolder(QString());
    EXPECT_EQ(readFile(doc("file")), "x");
    EXPECT_TRUE(QDir(documents.path()).exists());
}

TEST(GlobalTest, RangesOverlap) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    struct Case {
        // Two ranges, each a start followed by a length: {0, 10, 20, 5} is 0 to 10 against 20 to
        // 25. Both ends belong to a range, so 0 to 10 and 10 to 15 overlap at 10.
        int64_t a, b, c, d;
        bool overlap;
    };
    const Case cases[] = {
        {0, 10, 20, 5, false},        // apart
        {20, 5, 0, 10, false},        // apart, other order
        {0, 10, 10, 5, true},         // touching
        {10, 5, 0, 10, true},         // touching, other order
        {0, 10, 3, 2, true},          // second inside first
        {3, 2, 0, 10, true},          // first inside second
        {0, 10, 5, 10, true},         // partial
        {5, 0, 5, 0, true},           // same point
        {5, 0, 6, 0, false},          // different points
        {max - 1, 10, max, 0, true},  // the first end passes the 64-bit range
        {max, max, min, 0, false},    // no wrap-around into negative numbers
        {max, 1, max, 1, true},       // the same range, ending past the 64-bit range
        {min, 0, min, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " " << c.b << " " << c.c << " " << c.d);
        EXPECT_EQ(Global::rangesOverlap(c.a, c.b, c.c, c.d), c.overlap);
    }
}

// Hour 0 and hour 12 are both written 12, and 13 becomes 01. With no morning or afternoon mark,
// two times twelve hours apart give the same text, as the check after the table shows.
TEST(GlobalTest, TimestampUsesTwelveHourClock) {
    const QDate day(2024, 3, 9);
    const struct {
        QTime time;
        const char* text;
    } cases[] = {
        {QTime(0, 5, 6, 7), "2024-03-09-12-05-06.007"},
        {QTime(9, 59, 59, 999), "2024-03-09-09-59-59.999"},
        {QTime(12, 0, 0, 0), "2024-03-09-12-00-00.000"},
        {QTime(13, 7, 8, 90), "2024-03-09-01-07-08.090"},
        {QTime(23, 1, 2, 3), "2024-03-09-11-01-02.003"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Global::timestamp(QDateTime(day, c.time)), QString(c.text)) << c.text;
    EXPECT_EQ(Global::timestamp(QDateTime(day, QTime(1, 2, 3, 4))),
              Global::timestamp(QDateTime(day, QTime(13, 2, 3, 4))));
    // An invalid date and time gives empty text. Without an argument the present time is used,
    // which always takes 23 characters: 11 for the date with its dash and 12 for the time.
    EXPECT_EQ(Global::timestamp(QDateTime()), QString());
    EXPECT_EQ(Global::timestamp().size(), 23);
}

// White space around the text and one leading # are dropped. Empty text gives white, text with no
// hex digit to read gives black. Reading stops at the first other character, so 12zz34 is the
// number 0x12, which lands in blue. Of a longer number the last six digits count: 1abcdef gives
// ab, cd, ef, and so does one too long for 64 bits.
TEST(GlobalTest, ColorFromHex) {
    const struct {
        QString text;
        QColor color;
    } cases[] = {
        {"#ff0000", QColor(255, 0, 0)},
        {" 00ff00\n", QColor(0, 255, 0)},
        {"\t#0000FF\r\n", QColor(0, 0, 255)},
        {"FFA500", QColor(255, 165, 0)},
        {"", QColor(255, 255, 255)},
        {QString(), QColor(255, 255, 255)},
        {"zz", QColor(0, 0, 0)},
        {"#", QColor(0, 0, 0)},
        {"##ff0000", QColor(0, 0, 0)},
        {"12zz34", QColor(0, 0, 0x12)},
        {"#1abcdef", QColor(0xab, 0xcd, 0xef)},
        {"123456789abcdef0123456", QColor(0x12, 0x34, 0x56)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QColor color = Global::colorFromHex(c.text);
        EXPECT_EQ(color, c.color) << color.name().toStdString();
        EXPECT_EQ(color.alphaF(), 1.0f);
    }
}

// Seconds are rounded to the nearest whole before they are split, so 59.5 becomes 60 and shows as
// 01:00. Hours are left out: 3725 is 1 h 2 min 5 s and shows as 02:05, and 3599.6 rounds to a full
// hour and shows as 00:00. Values that are not finite count as zero.
TEST(GlobalTest, FormatTime) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},        {59.4, "00:59"},      {59.5, "01:00"}, {61, "01:01"},
        {3599.6, "00:00"},   {3600, "00:00"},      {3725, "02:05"}, {NAN, "00:00"},
        {INFINITY, "00:00"}, {-INFINITY, "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Global::formatTime(c.seconds), QString(c.text)) << c.seconds;
    // Values beyond the 64-bit range and negative values give some text without failing.
    EXPECT_FALSE(Global::formatTime(1e300).isEmpty());
    EXPECT_FALSE(Global::formatTime(-1e300).isEmpty());
    EXPECT_FALSE(Global::formatTime(-5).isEmpty());
}

}  // namespace
}  // namespace lumvik
