// Which files the library lists: picture kinds, links, files it could not read before, and what
// it keeps in its metadata cache.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTransform>

#include "PhotoFixtures.h"
#include "platform/photos/ImageDecoding.h"
#include "platform/photos/MediaCompleteness.h"
#include "platform/photos/MetadataCache.h"
#include "platform/photos/PhotoLibrary.h"

using namespace platform::photos;
using photofixtures::FixtureLibrary;

namespace {

// Files written with this time differ from one another only in name, size and bytes, which lets a
// test swap a file's bytes while its size and time stay as they were.
const QDateTime kPast(QDate(2020, 1, 1), QTime(12, 0));

// Returns an empty array when Qt has no writer for the format, so callers assert on emptiness
// before they write a file from it.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    return writer.write(image) ? bytes : QByteArray();
}

// Joined into one string, so that a failed comparison prints the paths one below the other. An
// empty list becomes "", which is what the tests compare with when no file should be named.
std::string lines(const QStringList& list) {
    return list.join('\n').toStdString();
}

// Sorting drops the order the library gave, so the tests check which files are listed and not how
// the library sorts them.
QStringList sortedNames(const FetchResult<Asset>& result) {
    QStringList out;
    for (const AssetPtr& a : result.objects()) out << a->originalFilename();
    out.sort();
    return out;
}

// The folder must be given as the path the library uses for its identifier. An unknown folder
// gives an empty result rather than a null first object, so a missing album shows as a failed
// comparison and not as a crash.
FetchResult<Asset> album(PhotoLibrary& library, const QString& folder) {
    const auto found = library.fetchAssetCollectionsWithLocalIdentifiers({folder});
    return found.isEmpty() ? FetchResult<Asset>() : library.fetchAssets(*found.firstObject());
}

// "ok" when SQLite finds the database's pages sound.
QString quickCheck(const QString& path) {
    // Stays null when the database cannot be opened or the query fails, and so never equals "ok"
    // in those cases.
    QString verdict;
    {
        // The inner scope destroys the query and the database object before removeDatabase runs;
        // Qt warns that the connection is still in use if one of them is alive then.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            // The argument 1 ends the check at the first problem found, so one row is enough:
            // either "ok" or the description of that problem.
            if (query.exec("PRAGMA quick_check(1)") && query.next())
                verdict = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase("check");
    return verdict;
}

class LibraryFilesTest : public ::testing::Test {
  protected:
    // A failed assertion here keeps the test body from running. The fixture starts with eight
    // assets, six pictures and two movies, and the counts in the tests below build on that.
    void SetUp() override { ASSERT_TRUE(photofixtures::makeFixtureLibrary(fixture)); }
    // Identifiers are compared as canonical paths, which may differ from the fixture's own path if
    // the temporary folder is reached through a link. The file must exist already: Qt returns an
    // empty string for a path that does not.
    QString canonical(const QString& relative) const {
        return QFileInfo(fixture.path(relative)).canonicalFilePath();
    }
    FixtureLibrary fixture;
};

}  // namespace

TEST_F(LibraryFilesTest, WebpAndTiffAreListedAndUnreadableKindsAreNamed) {
    const QImage picture = photofixtures::markedPicture({30, 20});
    for (const char* format : {"webp", "tiff"}) {
        const QByteArray bytes = encoded(picture, format);
        ASSERT_FALSE(bytes.isEmpty()) << format << ": the Qt image format plugins are missing";
        ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Kinds/kind." + QString(format)),
                                             bytes, kPast));
    }
    // HEIC is read through libheif; no reader here decodes AVIF: such files are named, not
    // listed, and so is a HEIC file that is no picture.
    const QByteArray heic = photofixtures::heicWithExif(picture, 0, {});
    ASSERT_FALSE(heic.isEmpty()) << "libheif has no HEIC encoder";
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Kinds/kind.heic"), heic, kPast));
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Kinds/phone.avif"), "....", kPast));
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Kinds/broken.heic"), "....", kPast));
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Kinds/notes.txt"), "text", kPast));

    PhotoLibrary library(fixture.roots());
    // The album is looked up after all five files are written, because the library object is made
    // only then and nothing here asks for a second scan.
    const auto kinds = album(library, canonical("Pictures/Kinds"));
    EXPECT_EQ(sortedNames(kinds), QStringList({"kind.heic", "kind.tiff", "kind.webp"}));
    for (const AssetPtr& asset : kinds.objects()) EXPECT_EQ(asset->pixelSize(), QSize(30, 20));
    // The list holds kinds, not files: the broken HEIC adds no "HEIC", since that kind does have a
    // reader, and the text file adds nothing at all.
    EXPECT_EQ(library.unsupportedKinds(), QStringList({"AVIF"}));
}

TEST_F(LibraryFilesTest, PicturesNamedAsAnotherKindAreListedAndDecodedAsWhatTheyHold) {
    // As browsers save a WebP, and converters keep the old name.
    const QImage picture = photofixtures::markedPicture({40, 30});
    const QByteArray jpeg = photofixtures::jpegWithExif(picture, 1, "2021:03:05 10:00:00");
    // Each name promises one format and the bytes hold another. The extension must still be one
    // the library looks at, or the file would not be considered in the first place.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"jpeg-as.png", jpeg},
        {"png-as.jpg", encoded(picture, "png")},
        {"webp-as.jpg", encoded(picture, "webp")},
        {"jpeg-as.heic", jpeg},
        {"png-as.tiff", encoded(picture, "png")},
    };
    QStringList names;
    for (const auto& c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Saved/") + c.name, c.bytes,
                                             kPast));
        // Completeness has to be judged by the content: looking for the end of a PNG in
        // jpeg-as.png would call a whole JPEG cut short.
        EXPECT_TRUE(mediaDataComplete(fixture.path("Pictures/Saved/") + c.name)) << c.name;
        names << c.name;
    }
    names.sort();
    PhotoLibrary library(fixture.roots());
    const auto saved = album(library, canonical("Pictures/Saved"));
    EXPECT_EQ(lines(sortedNames(saved)), lines(names));
    // Both lists are checked so that a file missing from the album cannot hide as one the library
    // set aside under another heading.
    EXPECT_EQ(lines(library.cutShortFiles()), "");
    EXPECT_EQ(lines(library.unreadableFiles()), "");
    for (const AssetPtr& asset : saved.objects()) {
        SCOPED_TRACE(asset->originalFilename().toStdString());
        EXPECT_EQ(asset->pixelSize(), QSize(40, 30));
        // A grid cell's size and the import's whole picture.
        for (const QSize target : {QSize(20, 20), QSize()}) {
            QString error;
            const QImage image = decodeAsset(*asset, target, ContentMode::aspectFit, &error);
            ASSERT_FALSE(image.isNull()) << error.toStdString();
            // Corner 0 is the top left, where markedPicture paints its white mark, so the decoded
            // picture is neither turned nor mirrored.
            EXPECT_EQ(photofixtures::markedCorner(image), 0);
        }
    }
}

TEST_F(LibraryFilesTest, WholeFilesThatNoReaderReadsAreNamedAsUnreadableNotCutShort) {
    QFile clip(fixture.path("Videos/clip.mp4"));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    const QByteArray movie = clip.readAll();
    // A recorder killed half way leaves its mdat's length 0 and no moov; one stopped just before
    // writing its moov leaves the rest whole. Neither can be read, nor will be by waiting.
    const QByteArray killed = photofixtures::movieWithoutIndex(movie, true);
    const QByteArray stopped = photofixtures::movieWithoutIndex(movie, false);
    // movieWithoutIndex gives an empty array when moov comes before mdat, as cutting there would
    // leave no media data to test with.
    ASSERT_FALSE(killed.isEmpty() || stopped.isEmpty()) << "the movie's moov is not at its end";
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Videos/killed.mp4"), killed, kPast));
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Videos/stopped.mp4"), stopped, kPast));
    QByteArray noise(4096, '\0');
    // A fixed pattern, the same on every run. Its first bytes are 00 and DD (7919 >> 3 is 989, or
    // 0x3DD, of which the low byte is kept), so it does not begin with the FF D8 of a JPEG.
    for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919) >> 3);
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Holiday/noise.jpg"), noise, kPast));
    const QByteArray jpeg =
        photofixtures::jpegWithExif(photofixtures::markedPicture({32, 24}), 1, {});
    // This half does begin as a JPEG but never reaches its end, and so belongs with the files cut
    // short, where more data could still make it whole.
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Holiday/half.jpg"),
                                         jpeg.left(jpeg.size() / 2), kPast));
    // The order matters, as the lists are compared joined: by path, Pictures comes before Videos
    // and killed before stopped. The mid(0, 2) further down relies on stopped.mp4 being last.
    const QStringList unreadable{canonical("Pictures/Holiday/noise.jpg"),
                                 canonical("Videos/killed.mp4"), canonical("Videos/stopped.mp4")};

    PhotoLibrary library(fixture.roots());
    EXPECT_EQ(lines(library.unreadableFiles()), lines(unreadable));
    EXPECT_EQ(lines(library.cutShortFiles()), lines({canonical("Pictures/Holiday/half.jpg")}));
    EXPECT_EQ(library.fetchAssetsWithLocalIdentifiers(unreadable).count(), 0);
    // Every album counts what it lists.
    for (const auto& albums : {library.fetchTopLevelUserCollections(),
                               library.fetchAssetCollections(CollectionType::smartAlbum,
                                                             CollectionSubtype::any)})
        for (const AssetCollectionPtr& collection : albums.objects()) {
            SCOPED_TRACE(collection->localizedTitle.toStdString());
            EXPECT_EQ(collection->estimatedAssetCount, library.fetchAssets(*collection).count());
        }
    // Only clip.mp4 counts here: the two broken movies are left out, and phone.mov lies in the
    // subfolder Phone, which is an album of its own.
    EXPECT_EQ(album(library, canonical("Videos")).count(), 1);

    // Unchanged, they are not read again; once whole and readable, listed and no longer named.
    library.rescanNow();
    // The figures are read straight after rescanNow, so the test relies on the scan being over
    // when that call returns.
    EXPECT_EQ(library.lastScanFigures().filesRead, 0);
    EXPECT_EQ(lines(library.unreadableFiles()), lines(unreadable));
    // The time is kPast again, so only the size, larger by the moov, tells the library that the
    // file has changed.
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Videos/stopped.mp4"), movie, kPast));
    library.rescanNow();
    EXPECT_EQ(lines(library.unreadableFiles()), lines(unreadable.mid(0, 2)));
    EXPECT_EQ(album(library, canonical("Videos")).count(), 2);
}

TEST_F(LibraryFilesTest, AHeicPhotoIsListedAndDecodedUprightWithItsExifDate) {
    // Stored 64x32 and turned a quarter by its EXIF orientation, as a camera leaves it.
    const QByteArray heic = photofixtures::heicWithExif(photofixtures::markedPicture({64, 32}), 6,
                                                        "2021:07:08 09:10:11");
    ASSERT_FALSE(heic.isEmpty()) << "libheif has no HEIC encoder";
    ASSERT_TRUE(photofixtures::writeFile(fixture.path("Pictures/Kinds/IMG_0001.HEIC"), heic, kPast));
    PhotoLibrary library(fixture.roots());
    const auto found = library.fetchAssetsWithLocalIdentifiers(
        {canonical("Pictures/Kinds/IMG_0001.HEIC")});
    ASSERT_EQ(found.count(), 1);
    const AssetPtr asset = found.firstObject();
    EXPECT_EQ(asset->mediaType, MediaType::image);
    // Orientation 6 swaps the sides: 64x32 as stored is 32x64 as shown.
    EXPECT_EQ(asset->pixelSize(), QSize(32, 64));
    EXPECT_EQ(asset->creationDate, QDateTime(QDate(2021, 7, 8), QTime(9, 10, 11)));
    // A thumbnail and the import's decode: upright, the marked corner at the top right (the
    // stored top left turned a quarter clockwise).
    for (const QSize target : {QSize(16, 16), QSize(1080, 1080)}) {
        QString error;
        const QImage image = decodeAsset(*asset, target, ContentMode::aspectFit, &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();
        // Only the ratio is checked, so it holds for the thumbnail (8x16 within 16x16) and for the
        // large target, whether or not the small picture is enlarged. A turn left out, or made
        // twice, would give a picture wider than high and fail.
        EXPECT_EQ(image.width() * 2, image.height()) << target.width();
        EXPECT_EQ(photofixtures::markedCorner(image), photofixtures::markedCorner(
                      photofixtures::markedPicture({64, 32}).transformed(QTransform().rotate(90))))
            << target.width();
    }
}

TEST_F(LibraryFilesTest, LinksAreFollowedAndALoopIsWalkedOnce) {
    // Lies beside the library's roots and not inside them, so far.jpg can only be found through
    // the link.
    const QString outside = fixture.path("outside/Trip");
    ASSERT_TRUE(photofixtures::writeFile(
        outside + "/far.jpg",
        photofixtures::jpegWithExif(photofixtures::markedPicture({32, 24}), 1, "2021:05:05 05:05:05"),
        kPast));
    ASSERT_TRUE(QFile::link(outside, fixture.path("Pictures/Linked")));
    ASSERT_TRUE(QFile::link(canonical("Pictures/Years/2019/old.jpg"),
                            fixture.path("Pictures/Holiday/alias.jpg")));
    // Pictures/Years/loop leads back to Pictures, so a walk that did not remember the folders it
    // had been in would go down through it again and again.
    ASSERT_TRUE(QFile::link(canonical("Pictures"), fixture.path("Pictures/Years/loop")));
    ASSERT_TRUE(QFile::link(fixture.path("nowhere.jpg"), fixture.path("Pictures/Holiday/gone.jpg")));

    PhotoLibrary library(fixture.roots());
    // The linked folder is an album under the link's path; the linked file is listed where the
    // link is; the loop and the dangling link add nothing.
    const QString linked = canonical("Pictures") + "/Linked";
    EXPECT_EQ(sortedNames(album(library, linked)), QStringList({"far.jpg"}));
    EXPECT_EQ(sortedNames(album(library, canonical("Pictures/Holiday"))),
              QStringList({"alias.jpg", "beach.jpg", "map.png", "turned.jpg"}));
    // The fixture's eight, plus far.jpg and alias.jpg. The alias counts as an asset of its own
    // although old.jpg is listed too.
    EXPECT_EQ(library.fetchAssets().count(), 10);
    // Six folders of the fixture hold files directly: Holiday, Screenshots, 2019, 2020, Videos and
    // Phone. Linked is the seventh; Years and Empty hold none and make no album.
    EXPECT_EQ(library.fetchAssetCollections(CollectionType::album, CollectionSubtype::any).count(),
              7);
}

TEST_F(LibraryFilesTest, AFileUnreadableOnceIsReadOnceItCanBe) {
    const QByteArray good =
        photofixtures::jpegWithExif(photofixtures::markedPicture({32, 24}), 1, "2021:03:02 23:00:00");
    const QString path = fixture.path("Pictures/Holiday/late.jpg");
    // Zeros of exactly the later picture's length, so that size and time cannot give the change
    // away.
    ASSERT_TRUE(photofixtures::writeFile(path, QByteArray(good.size(), '\0'), kPast));
    {
        // The scope ends the first library before the second one opens the same cache folder.
        PhotoLibrary first(fixture.roots());
        EXPECT_EQ(first.fetchAssets().count(), 8);  // not a picture yet
    }
    // Now readable, with the same size and time (as a reader installed, or a copy finished
    // that kept its time, would leave it).
    ASSERT_TRUE(photofixtures::writeFile(path, good, kPast));
    PhotoLibrary again(fixture.roots());
    EXPECT_EQ(again.fetchAssets().count(), 9);
    // Just late.jpg is read: the other eight come from the cache, while a file that failed must
    // not be taken as known merely because its size and time are unchanged.
    EXPECT_EQ(again.lastScanFigures().filesRead, 1);
}

TEST_F(LibraryFilesTest, ACacheWithDamagedPagesIsMadeAfresh) {
    const QString database = fixture.cache() + "/library.sqlite";
    { PhotoLibrary(fixture.roots()).fetchAssets(); }
    {
        // Enough rows for a few dozen pages.
        MetadataCache cache(database);
        std::vector<CachedAsset> rows;
        for (int i = 0; i < 3000; ++i) {
            auto asset = std::make_shared<Asset>();
            // No such files exist in the folder, so these rows only fill the database, and the
            // libraries below must still list eight assets.
            asset->localIdentifier = fixture.path(QString("Pictures/Holiday/gone %1.jpg").arg(i));
            asset->mediaType = MediaType::image;
            rows.push_back({{1000, 1000}, asset});
        }
        cache.update(rows, {});
    }
    {
        // Bytes 100 to 4000 of pages 4 to 8 overwritten; the header stays whole.
        QFile file(database);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Makes sure that pages 4 to 8 lie wholly inside the file, so the writes damage existing
        // pages and do not lengthen it.
        ASSERT_GT(file.size(), 9 * 4096);
        for (int page = 4; page <= 8; ++page) {
            // Pages count from 1: page 4 starts at 3 * 4096 = 12288, so the first write goes from
            // 12388 up to 16288, short of the page's end at 16384.
            file.seek((page - 1) * 4096 + 100);
            file.write(QByteArray(3900, '\x5a'));
        }
    }
    // Proves that SQLite itself sees the damage; without this the test could pass on a database
    // that was still sound.
    ASSERT_NE(quickCheck(database), "ok");

    PhotoLibrary second(fixture.roots());
    EXPECT_EQ(second.fetchAssets().count(), 8);
    EXPECT_EQ(quickCheck(database), "ok");
    PhotoLibrary third(fixture.roots());
    EXPECT_EQ(third.fetchAssets().count(), 8);
    // The second library not only replaced the damaged database but filled the new one, so the
    // third finds every file there and reads none.
    EXPECT_EQ(third.lastScanFigures().filesRead, 0);
}
