// Global::registerFont and Global::font with Qt's font database: registration once per file,
// the lookup order, the fallback for fonts found nowhere, and names that try to leave their folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "LogCapture.h"
#include "ModelFixture.h"
#include "StoreTestSupport.h"
#include "UnusableFonts.h"
#include "lumvik/global/Global.h"
#include "lumvik/store/FontManager.h"

namespace lumvik::testing {
namespace {

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
const QString kAlreadyRegistered = QStringLiteral("Font is possibly already registered.");

class FontRegistrationTest : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        if (!QFileInfo::exists(kDejaVu + "DejaVuSans.ttf"))
            GTEST_SKIP() << "fonts-dejavu-core is missing";
    }
    static void copyFont(const QString& font, const QString& to) {
        ASSERT_TRUE(QFile::copy(kDejaVu + font, to)) << to.toStdString();
    }
};

TEST_F(FontRegistrationTest, AFileIsRegisteredOnceAndNamedByItsFamily) {
    copyFont("DejaVuSans.ttf", resource("DejaVuSans.ttf"));
    LogCapture log;
    EXPECT_EQ(Global::registerFont("DejaVuSans.ttf"), "DejaVu Sans");
    EXPECT_EQ(Global::registerFont("DejaVuSans.ttf"), "DejaVu Sans");
    EXPECT_TRUE(log.captured().isEmpty()) << log.captured().join('\n').toStdString();
    EXPECT_EQ(Global::font("DejaVu Sans", 9).family(), "DejaVu Sans");
}

TEST_F(FontRegistrationTest, AFileFontKeepsItsFacesWeightAndSlant) {
    // DejaVu Sans is installed in its regular face too: the family alone would draw that one.
    struct Case {
        const char* file;
        bool bold, italic;
    };
    for (const Case c :
         {Case{"DejaVuSans-Bold.ttf", true, false}, Case{"DejaVuSans-Oblique.ttf", false, true},
          Case{"DejaVuSans.ttf", false, false}}) {
        SCOPED_TRACE(c.file);
        const QString name = QStringLiteral("imported-%1").arg(c.file);
        copyFont(c.file, document(name));
        const QFont font = Global::fileFont(name, 20);
        EXPECT_EQ(font.family(), "DejaVu Sans");
        EXPECT_EQ(QFontInfo(font).bold(), c.bold) << QFontInfo(font).styleName().toStdString();
        EXPECT_EQ(QFontInfo(font).italic(), c.italic);
        EXPECT_EQ(font.pointSizeF(), 20);
    }
    EXPECT_EQ(Global::fileFont("missing.ttf", 9).family(), Global::font("Arial", 9).family());
}

TEST_F(FontRegistrationTest, ResourcesComeBeforeDocuments) {
    copyFont("DejaVuSerif.ttf", resource("same.ttf"));
    copyFont("DejaVuSansMono.ttf", document("same.ttf"));
    copyFont("DejaVuSansMono.ttf", document("2024-05-01-03-04-05.123.ttf"));
    EXPECT_EQ(Global::registerFont("same.ttf"), "DejaVu Serif");
    EXPECT_EQ(Global::registerFont("2024-05-01-03-04-05.123.ttf"), "DejaVu Sans Mono");
}

TEST_F(FontRegistrationTest, FontsFoundNowhereOrOutsideTheirFolderFallBack) {
    // Real fonts wherever a name that leaves its folder would lead.
    copyFont("DejaVuSerif.ttf", root.filePath("outside.ttf"));
    ASSERT_TRUE(QDir(resources()).mkdir("sub") && QDir(documents()).mkdir("sub"));
    copyFont("DejaVuSerif.ttf", resource("sub/inner.ttf"));
    copyFont("DejaVuSerif.ttf", document("sub/inner.ttf"));
    const QString absolute = kDejaVu + "DejaVuSerif.ttf";
    const QStringList names = {"missing.ttf",   "",      ".", "..", "../outside.ttf",
                               "sub/inner.ttf", absolute};

    // Favourites and catalogue entries are where such names come from.
    QVariantList stored;
    for (const QString& name : names) stored << name;
    ASSERT_TRUE(writePropertyListAtomically(document("favorFonts"), Dictionary{{"fonts", stored}}));
    const FontManager fonts = FontManager::initWithArray(
        QVariantList{Dictionary{{"category", "Shipped"}, {"fonts", stored}}});
    ASSERT_EQ(fonts.favorCategory->fontArray, names);

    LogCapture log;
    for (const QString& name : fonts.favorCategory->fontArray + fonts.categoryArray[0]->fontArray) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(Global::registerFont(name), "Arial");
    }
    EXPECT_TRUE(log.captured().isEmpty()) << log.captured().join('\n').toStdString();
}

// A file that is no font, or a font cut short, falls back, and the one line said names the file
// and the fallback.
TEST_F(FontRegistrationTest, AFileThatCannotBeUsedFallsBackAndIsReportedOnce) {
    const std::vector<UnusableFont> files = unusableFonts();
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        writeFile(document(file.name), file.bytes);
        LogCapture log;
        EXPECT_EQ(Global::registerFont(file.name), "Arial");
        EXPECT_EQ(Global::registerFont(file.name), "Arial");
        ASSERT_EQ(log.captured().size(), 1) << log.captured().join('\n').toStdString();
        EXPECT_TRUE(log.captured()[0].contains(file.name)) << log.captured()[0].toStdString();
        EXPECT_TRUE(log.captured()[0].contains("fallback font"));
        EXPECT_FALSE(log.captured()[0].contains(kAlreadyRegistered));
    }
}

// An entry of the name that holds no font (empty, a folder, a pipe that opening would wait on)
// falls back too, and says so once.
TEST_F(FontRegistrationTest, AnEntryThatHoldsNoFontFallsBackAndIsReportedOnce) {
    writeFile(document("empty.ttf"), QByteArray());
    ASSERT_TRUE(QDir(documents()).mkdir("folder.ttf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(document("pipe.ttf")).constData(), 0600), 0);
    for (const auto& [name, reason] :
         {std::pair{"empty.ttf", "it is empty"}, std::pair{"folder.ttf", "it is a folder"},
          std::pair{"pipe.ttf", "it is not a regular file"}}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(Global::registerFont(name), "Arial");
        EXPECT_EQ(Global::registerFont(name), "Arial");
        ASSERT_EQ(log.captured().size(), 1) << log.captured().join('\n').toStdString();
        EXPECT_TRUE(log.captured()[0].contains(QString("%1 cannot be used (%2)").arg(name, reason)))
            << log.captured()[0].toStdString();
    }
}

// Bytes this process has read from files so far.
qint64 bytesRead() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}

// A file of gigabytes (sparse: it takes no room) is judged by its size and its head, not read
// whole first: one that starts as a font but is far larger than one, and one of zeros.
TEST_F(FontRegistrationTest, AHugeFileIsRefusedWithoutBeingRead) {
    if (bytesRead() < 0) GTEST_SKIP() << "no /proc/self/io";
    constexpr qint64 kHuge = qint64(3) << 30;
    copyFont("DejaVuSans.ttf", document("huge.ttf"));
    for (const auto& [name, reason] : {std::pair{"huge.ttf", "more than a font file holds"},
                                       std::pair{"zeros.ttf", "it is not a font"}}) {
        SCOPED_TRACE(name);
        QFile file(document(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(name == QLatin1String("zeros.ttf") ? kHuge / 3 : kHuge));
        file.close();
        const qint64 before = bytesRead();
        LogCapture log;
        EXPECT_EQ(Global::registerFont(name), "Arial");
        QByteArray data;
        EXPECT_TRUE(Global::readFontFile(document(name), &data).contains(reason));
        EXPECT_LT(bytesRead() - before, 1 << 20);
        ASSERT_EQ(log.captured().size(), 1) << log.captured().join('\n').toStdString();
        EXPECT_TRUE(log.captured()[0].contains(reason)) << log.captured()[0].toStdString();
    }
}

// The shipped fonts draw their texts: none is taken for a damaged one.
TEST_F(FontRegistrationTest, EveryShippedFontIsUsable) {
    const QDir shipped(QStringLiteral(LUMVIK_SHIPPED_RESOURCES));
    const QStringList files = shipped.entryList({"*.ttf", "*.otf"}, QDir::Files);
    if (files.isEmpty()) GTEST_SKIP() << "the shipped content is not built";
    for (const QString& name : files) {
        QFile file(shipped.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(Global::fontDataProblem(file.readAll()), QString()) << name.toStdString();
    }
}

TEST_F(FontRegistrationTest, ArialAndUnknownFamiliesGiveAnInstalledSansSerif) {
    const QFont arial = Global::font("Arial", 14);
    EXPECT_FALSE(arial.family().isEmpty());
    EXPECT_TRUE(QFontDatabase::hasFamily(arial.family())) << arial.family().toStdString();
    EXPECT_EQ(QFontInfo(arial).family(), arial.family());
    EXPECT_EQ(arial.pointSizeF(), 14);
    EXPECT_EQ(arial.styleHint(), QFont::SansSerif);

    EXPECT_EQ(Global::font("No Such Family 7f3a", 10).family(), arial.family());
    EXPECT_EQ(Global::font(Global::registerFont("missing.ttf"), 10).family(), arial.family());
    EXPECT_GT(Global::font("Arial", 0).pointSizeF(), 0);
}

}  // namespace
}  // namespace lumvik::testing
