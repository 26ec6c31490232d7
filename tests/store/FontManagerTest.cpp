// The font catalogue's favourites: the documents file "favorFonts", how it is read, written and
// kept when it cannot be read whole.

#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "LogCapture.h"
#include "ModelFixture.h"
#include "StoreTestSupport.h"
#include "lumvik/store/FontManager.h"

namespace lumvik::testing {
namespace {

// Each test prepares the documents folder, builds a FontManager over these two shipped categories
// and checks the result in up to three places: the categories in memory, the bytes of "favorFonts"
// and its siblings on disk, and the captured log. initWithArray does the reading and sets aside
// what it cannot take whole; saveFavorites and removeFavorite later write from memory. The stored
// file therefore has to be in place before initWithArray, and a LogCapture has to exist before the
// call whose lines are counted.
const QVariantList kShipped = {Dictionary{{"category", "Arabic"}, {"fonts", QVariantList{"a.ttf"}}},
                               Dictionary{{"category", "Latin"}, {"fonts", "not a list"}}};

class FontManagerTest : public ModelFixture {
  protected:
    QString favourites() const { return document("favorFonts"); }
    Dictionary storedFavourites() const {
        // A failed reading becomes a null QVariant, whose map is empty, so a missing or broken
        // file fails the comparison instead of stopping the test.
        return readPropertyList(favourites()).value_or(QVariant()).toMap();
    }
    // The dot leaves out "favorFonts" itself, but a leftover "favorFonts.reading" would match, so
    // an empty result also shows that no mark stayed behind.
    QStringList keptCopies() const { return filesMatching(documents(), "favorFonts.*"); }
};

TEST_F(FontManagerTest, FavouritesComeLastAndAreSaved) {
    FontManager fonts = FontManager::initWithArray(kShipped);
    // Two shipped categories plus the favourites make three; shippedCount leaves the favourites
    // out.
    ASSERT_EQ(fonts.categoryArray.size(), 3);
    EXPECT_EQ(fonts.shippedCount(), 2);
    EXPECT_EQ(fonts.categoryArray[0]->fontArray, QStringList({"a.ttf"}));
    // A category whose fonts are no list keeps its place with no fonts, so the positions of the
    // others do not shift.
    EXPECT_TRUE(fonts.categoryArray[1]->fontArray.isEmpty());
    EXPECT_EQ(fonts.categoryArray.last(), fonts.favorCategory);
    // Reading alone must not create the file; only a save does.
    EXPECT_FALSE(QFileInfo::exists(favourites()));

    // Callers add by appending and saving; a name added twice is listed twice.
    fonts.favorCategory->category = "Starred";
    fonts.favorCategory->fontArray << "b.ttf"
                                   << "b.ttf"
                                   << "c.ttf";
    ASSERT_TRUE(fonts.saveFavorites());
    EXPECT_TRUE(readBytes(favourites()).startsWith("<?xml"));
    EXPECT_EQ(storedFavourites(), (Dictionary{{"category", "Starred"},
                                              {"fonts", QVariantList{"b.ttf", "b.ttf", "c.ttf"}}}));

    // Capturing starts after the save, so this covers the second reading alone: a well-formed file
    // is read without a word in the log.
    LogCapture log;
    const FontManager again = FontManager::initWithArray(kShipped);
    EXPECT_EQ(again.favorCategory->category, "Starred");
    EXPECT_EQ(again.favorCategory->fontArray, QStringList({"b.ttf", "b.ttf", "c.ttf"}));
    EXPECT_TRUE(log.captured().isEmpty());
}

TEST_F(FontManagerTest, RemovingAFavouriteRemovesEveryCopyAndAlwaysSaves) {
    FontManager fonts = FontManager::initWithArray(kShipped);
    fonts.favorCategory->fontArray << "b.ttf"
                                   << "c.ttf"
                                   << "b.ttf";
    EXPECT_TRUE(fonts.removeFavorite("b.ttf"));
    EXPECT_EQ(fonts.favorCategory->fontArray, QStringList({"c.ttf"}));
    EXPECT_EQ(storedFavourites().value("fonts"), QVariantList({"c.ttf"}));

    // With the file gone, its return proves that removeFavorite writes even when no name matched:
    // the list is still c.ttf alone.
    ASSERT_TRUE(QFile::remove(favourites()));
    EXPECT_TRUE(fonts.removeFavorite("not there"));
    EXPECT_EQ(storedFavourites().value("fonts"), QVariantList({"c.ttf"}));
}

TEST_F(FontManagerTest, FavouritesThatCannotBeReadWholeAreKeptBeside) {
    const struct {
        const char* name;
        QByteArray bytes;
        // The word in the copy's name tells how much was lost: "unreadable" when the root gives no
        // dictionary, "skipped" when only parts were dropped. The list a.ttf, 1, b.ttf is read as
        // a.ttf, b.ttf and counts as skipped.
        const char* keptAs;
        QStringList fonts;  // what is read
    } cases[] = {
        {"not a property list", "favourites", "unreadable", {}},
        {"root is a list", propertyListToXml(QVariantList{"a.ttf"}), "unreadable", {}},
        {"fonts is not a list", propertyListToXml(Dictionary{{"fonts", "a.ttf"}}), "skipped", {}},
        {"a name is not a text",
         propertyListToXml(Dictionary{{"fonts", QVariantList{"a.ttf", qint64(1), "b.ttf"}}}),
         "skipped",
         {"a.ttf", "b.ttf"}},
        {"title is not a text",
         propertyListToXml(Dictionary{{"category", qint64(1)}, {"fonts", QVariantList{"a.ttf"}}}),
         "skipped",
         {"a.ttf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies from the previous case would spoil the count of one below.
        for (const QString& name : keptCopies()) QFile::remove(document(name));
        writeFile(favourites(), c.bytes);
        LogCapture log;
        FontManager fonts = FontManager::initWithArray(kShipped);
        EXPECT_EQ(fonts.favorCategory->fontArray, c.fonts);
        EXPECT_EQ(fonts.categoryArray.size(), 3);
        ASSERT_EQ(log.captured().size(), 1) << log.captured().join('\n').toStdString();
        EXPECT_TRUE(log.captured()[0].startsWith("FontManager: "));
        const QStringList kept = keptCopies();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(kept[0].startsWith(QStringLiteral("favorFonts.%1-").arg(c.keptAs)));
        EXPECT_TRUE(log.captured()[0].contains(kept[0]));
        // The save replaces "favorFonts", so the bytes are compared after it: the copy must hold
        // the original when the stored file no longer does.
        EXPECT_TRUE(fonts.saveFavorites());
        EXPECT_EQ(readBytes(document(kept[0])), c.bytes);
    }
}

// One start that died reading the favourites is read past; two in a row move them aside.
TEST_F(FontManagerTest, FavouritesTwoStartsInARowDiedReadingAreMovedAsideUnread) {
    const QByteArray stored = propertyListToXml(Dictionary{{"fonts", QVariantList{"a.ttf"}}});
    writeFile(favourites(), stored);
    // The two marks in this test differ only in their last number: with 1 the favourites are read
    // again, with 2 they are moved aside.
    writeFile(favourites() + ".reading", "2147483647 4242 1");
    {
        LogCapture log;
        FontManager fonts = FontManager::initWithArray(kShipped);
        EXPECT_EQ(fonts.favorCategory->fontArray, QStringList{"a.ttf"});
        EXPECT_TRUE(keptCopies().isEmpty()) << keptCopies().join(' ').toStdString();
        ASSERT_EQ(log.captured().size(), 1);
        EXPECT_TRUE(log.captured()[0].contains("reading it again"));
    }
    writeFile(favourites() + ".reading", "2147483647 4242 2");
    LogCapture log;
    FontManager fonts = FontManager::initWithArray(kShipped);
    // The stored list is well formed and holds a.ttf, so an empty result means it was not read.
    EXPECT_TRUE(fonts.favorCategory->fontArray.isEmpty());
    const QStringList kept = keptCopies();
    ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
    EXPECT_TRUE(kept[0].startsWith("favorFonts.unreadable-"));
    EXPECT_EQ(readBytes(document(kept[0])), stored);
    ASSERT_EQ(log.captured().size(), 1);
    EXPECT_TRUE(log.captured()[0].contains(kept[0]));
    EXPECT_TRUE(fonts.saveFavorites());
    // Saving after the move starts a fresh file and must not add a second copy.
    EXPECT_EQ(keptCopies().size(), 1);
}

// Nothing but a regular file is opened: a pipe or a device in place of the favourites is moved
// aside unread, also when an earlier start died reading it.
TEST_F(FontManagerTest, FavouritesThatAreNoFileAreMovedAsideUnopened) {
    for (const bool earlierStartDied : {false, true}) {
        for (const SpecialEntry kind : {SpecialEntry::pipe, SpecialEntry::linkToDevice}) {
            SCOPED_TRACE(std::string(entryName(kind)) + (earlierStartDied ? ", marked" : ""));
            for (const QString& name : filesMatching(documents(), "favorFonts*"))
                QFile::remove(document(name));
            ASSERT_TRUE(makeSpecialEntry(favourites(), kind));
            // An empty mark is enough to count as an earlier start that died.
            if (earlierStartDied) writeFile(favourites() + ".reading", {});
            LogCapture log;
            FontManager fonts = FontManager::initWithArray(kShipped);
            EXPECT_TRUE(fonts.favorCategory->fontArray.isEmpty());
            const QStringList aside = filesMatching(documents(), "favorFonts.unreadable-*");
            ASSERT_EQ(aside.size(), 1) << keptCopies().join(' ').toStdString();
            // The entry set aside is still a pipe or a link, so it was moved itself and not
            // replaced by a copy of its contents.
            EXPECT_TRUE(isSpecialEntry(document(aside[0]), kind));
            // A mark left by a start that died is said first; the entry itself then once.
            EXPECT_EQ(log.captured().size(), earlierStartDied ? 2 : 1)
                << log.captured().join('\n').toStdString();
            fonts.favorCategory->fontArray << "a.ttf";
            EXPECT_TRUE(fonts.saveFavorites());
            EXPECT_TRUE(QFileInfo(favourites()).isFile());
        }
    }
}

TEST_F(FontManagerTest, FavouritesThatCannotBeKeptAreNeverReplaced) {
    const QByteArray broken = QByteArray(8192, 'x');
    writeFile(favourites(), broken);
    LogCapture log;
    // Declared outside the block so that it outlives the limit: the saves below are refused
    // because the broken file could not be kept, not for lack of room.
    FontManager fonts;
    {
        FileSizeLimit limit(1024);  // no room for a copy
        // If the limit did not take hold, the copy would succeed and the test would prove nothing.
        ASSERT_TRUE(limit.active());
        fonts = FontManager::initWithArray(kShipped);
    }
    fonts.favorCategory->fontArray << "a.ttf";
    QString error;
    EXPECT_FALSE(fonts.saveFavorites(&error));
    EXPECT_FALSE(error.isEmpty());
    // removeFavorite passes on the failed save, although the name was in the list.
    EXPECT_FALSE(fonts.removeFavorite("a.ttf"));
    EXPECT_EQ(readBytes(favourites()), broken);
    EXPECT_TRUE(keptCopies().isEmpty());
    // The count covers the reading and both refused saves.
    EXPECT_EQ(log.captured().size(), 3) << log.captured().join('\n').toStdString();

    // A manager that never read the favourites (no AppData) writes nothing either.
    FontManager unread;
    EXPECT_TRUE(unread.categoryArray.isEmpty());
    EXPECT_FALSE(unread.saveFavorites());
    EXPECT_EQ(readBytes(favourites()), broken);
}

TEST_F(FontManagerTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    FontManager fonts = FontManager::initWithArray(kShipped);
    fonts.favorCategory->fontArray << "a.ttf";
    ASSERT_TRUE(fonts.saveFavorites());
    const QByteArray old = readBytes(favourites());
    // The 500 names make the new file far larger than the old one, whose size becomes the limit,
    // so the write must fail.
    for (int i = 0; i < 500; ++i)
        fonts.favorCategory->fontArray << QStringLiteral("font-%1.ttf").arg(i);
    LogCapture log;
    QString error;
    {
        FileSizeLimit limit(rlim_t(old.size()));
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(fonts.saveFavorites(&error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(log.captured().size(), 1);
    EXPECT_EQ(readBytes(favourites()), old);
    // Hidden files are listed too, so a temporary file left by the failed save would show up here.
    EXPECT_EQ(QDir(documents()).entryList(QDir::Files | QDir::Hidden), QStringList({"favorFonts"}));
}

}  // namespace
}  // namespace lumvik::testing
