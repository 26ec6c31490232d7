/*
 * Checks how file URLs, items and the default configuration behave, without opening a window. The
 * path cases work on URL text alone, the item cases build items in memory or read them from a
 * temporary folder, and the last case looks at the process's documents folder. Throughout, a
 * trailing slash on the URL is what marks a folder.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "FilesFixtures.h"
#include "lumvik/files/Configuration.h"
#include "lumvik/files/Item.h"
#include "lumvik/files/Paths.h"

using namespace lumvik::files;
using namespace filesfixtures;

TEST(Paths, NamesAndExtensionsIgnoreAFoldersTrailingSlash) {
    struct Case {
        const char* url;
        const char* name;
        const char* extension;
        bool folder;
    };
    // The slash is dropped before the name is split, so Album.v2/ still gives v2. Only the part
    // after the last dot counts, so clip.tar.gz gives gz, and the case of PNG is kept.
    const Case cases[] = {
        {"file:///docs/Photos/", "Photos", "", true},
        {"file:///docs/clip.tar.gz", "clip.tar.gz", "gz", false},
        {"file:///docs/Album.v2/", "Album.v2", "v2", true},
        {"file:///docs/README", "README", "", false},
        {"file:///docs/IMAGE.PNG", "IMAGE.PNG", "PNG", false},
    };
    for (const Case& c : cases) {
        const QUrl url(QString::fromUtf8(c.url));
        EXPECT_EQ(lastPathComponent(url), QString::fromUtf8(c.name)) << c.url;
        EXPECT_EQ(pathExtension(lastPathComponent(url)), QString::fromUtf8(c.extension)) << c.url;
        EXPECT_EQ(isDirectoryPath(url), c.folder) << c.url;
    }
    // For a folder the local path loses the slash, and the true argument puts it back.
    EXPECT_EQ(localPath(QUrl("file:///docs/Photos/")), "/docs/Photos");
    EXPECT_EQ(fileURL("/docs/Photos", true).toString(), "file:///docs/Photos/");
}

TEST(Item, IdentityIsTheUrlAlone) {
    const QUrl url("file:///docs/a.txt");
    FileAttributes early, late;
    early.modificationDate = QDateTime::fromSecsSinceEpoch(1000);
    late.modificationDate = QDateTime::fromSecsSinceEpoch(2000);
    auto a = Item::file(url, early, [](const FileAttributes&) { return Resource(); });
    auto b = Item::file(url, late, [](const FileAttributes&) { return Resource(); });
    ASSERT_TRUE(a && b);
    // Equality and hash must agree, or a QSet could hold the same URL twice; the differing dates
    // affect neither.
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(qHash(*a), qHash(*b));
    EXPECT_EQ(a->modificationDate, early.modificationDate);
}

TEST(Item, AtReadsTheEntryOrGivesNothing) {
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    makeFolder(dir, "Sub");
    makeFile(dir, "a.txt");
    auto folder = Item::at(fileURL(dir.filePath("Sub"), true));
    auto file = Item::at(fileURL(dir.filePath("a.txt"), false));
    ASSERT_TRUE(folder && file);
    EXPECT_EQ(folder->type, ItemType::directory);
    EXPECT_EQ(file->type, ItemType::file);
    // A missing entry gives an empty result, whichever of the two functions is asked.
    EXPECT_FALSE(Item::at(fileURL(dir.filePath("missing"), false)));
    EXPECT_FALSE(Item::browsableDirectory(fileURL(dir.filePath("missing"), true)));
}

TEST(Configuration, DocumentsFolderIsTheProcessDocumentsFolder) {
    const QUrl first = documentDirectoryURL();
    EXPECT_EQ(first, documentDirectoryURL());
    EXPECT_TRUE(first.isLocalFile());
    EXPECT_TRUE(isDirectoryPath(first));
    EXPECT_TRUE(QFileInfo(localPath(first)).isDir());
    // A plain Configuration grants none of these permissions; each has to be switched on.
    const Configuration none;
    EXPECT_FALSE(none.actionsConfiguration.canRemoveFiles ||
                 none.actionsConfiguration.canChooseFiles ||
                 none.actionsConfiguration.allowsMultipleSelection);
    EXPECT_TRUE(none.filteringConfiguration.fileFilters.empty());
}
