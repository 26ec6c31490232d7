/*
 * Covers the way from a file name to its preview: which provider a name selects, what the provider
 * draws, and how the cache makes and keeps the result; the zoom arithmetic is checked at the end.
 * Pictures, a PDF and a movie are written to temporary folders and single pixels of their
 * thumbnails are examined. The cache answers at once and finishes its work later, so its tests
 * wait and then ask again with the same provider, path, date, size and scale.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "FilesFixtures.h"
#include "MediaClips.h"
#include "lumvik/files/FileSpecifications.h"
#include "lumvik/files/ThumbnailCache.h"
#include "lumvik/files/ThumbnailGenerator.h"
#include "lumvik/files/ZoomModel.h"

using namespace lumvik::files;
using namespace filesfixtures;

namespace {

// Claims an extension that a built-in provider serves too, so a lookup shows which of the two
// wins. It draws nothing.
class CustomPdfProvider : public FileSpecificationProvider {
  public:
    QString name() const override { return "CustomPdfProvider"; }
    QStringList extensions() const override { return {"pdf"}; }
    QImage makeThumbnail(const QString&, QSizeF, qreal) const override { return {}; }
    ViewerKind viewerKind() const override { return ViewerKind::custom; }
};

// An exact match that ignores alpha: a frame pixel blended with the picture does not count as
// gray.
bool isGray(QRgb p) {
    return QColor(p) == separatorGray();
}

}  // namespace

// The extension is compared with case, so a.MP4 falls through to the default provider, as does a
// name without an extension. The lookup goes by name alone: Photos.png/ gets the image provider
// although its URL is that of a folder.
TEST(FileSpecifications, ExtensionsPickProvidersExactlyAndCustomOnesFirst) {
    const FileSpecifications specs;
    struct Case {
        const char* name;
        const char* provider;
    };
    const Case cases[] = {
        {"a.png", "ImageSpecificationProvider"},
        {"a.jpeg", "ImageSpecificationProvider"},
        {"a.mp4", "VideoSpecificationProvider"},
        {"a.MP4", "DefaultFileSpecificationProvider"},
        {"a.wav", "AudioSpecificationProvider"},
        {"a.pdf", "PDFSpecificationProvider"},
        {"README", "DefaultFileSpecificationProvider"},
        {"Photos.png/", "ImageSpecificationProvider"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(specs.providerForURL(QUrl::fromLocalFile(QString("/d/") + c.name))->name(),
                  c.provider)
            << c.name;
    const FileSpecifications custom({std::make_shared<CustomPdfProvider>()});
    EXPECT_EQ(custom.providerForURL(QUrl::fromLocalFile("/d/a.pdf"))->name(), "CustomPdfProvider");
    // Custom providers are added to the built-in ones and do not replace them.
    EXPECT_EQ(custom.providers().size(), 6u);
    EXPECT_EQ(custom.fallbackProvider()->name(), "DefaultFileSpecificationProvider");
}

TEST(Thumbnails, AWideImageFitsTheWidthInsideAOnePixelGrayFrame) {
    QTemporaryDir tmp;
    const QString path = makeImage(QDir(tmp.path()), "wide.png", 400, 100, QColor(10, 200, 10));
    const QImage thumb = ImageSpecificationProvider::shared()->makeThumbnail(path, {44, 44}, 1);
    ASSERT_FALSE(thumb.isNull());
    // At four times as wide as tall, the picture is limited by its width: that takes the full 44
    // pixels and the height stays well below.
    EXPECT_EQ(thumb.width(), 44);
    EXPECT_LT(thumb.height(), 44);
    EXPECT_TRUE(isGray(thumb.pixel(0, 0)));
    EXPECT_TRUE(isGray(thumb.pixel(43, thumb.height() - 1)));
    EXPECT_FALSE(isGray(thumb.pixel(22, thumb.height() / 2)));
    // The source has a green value of 200; the lower bound leaves room for scaling and colour
    // rounding.
    EXPECT_GT(qGreen(thumb.pixel(22, thumb.height() / 2)), 150);

    // Too small a side gives nothing; a scale of 2 gives twice the pixels.
    EXPECT_TRUE(ImageSpecificationProvider::shared()->makeThumbnail(path, {1, 100}, 1).isNull());
    const QImage sharp = ImageSpecificationProvider::shared()->makeThumbnail(path, {44, 44}, 2);
    EXPECT_EQ(sharp.width(), 88);
    // With this ratio the 88 pixels are drawn 44 units wide, so the image gets sharper, not
    // larger.
    EXPECT_EQ(sharp.devicePixelRatio(), 2);
}

TEST(Thumbnails, ALargeImageIsDecodedReduced) {
    QTemporaryDir tmp;
    const QString path = makeImage(QDir(tmp.path()), "big.jpg", 3000, 2000);
    const QImage thumb = ImageThumbnailGenerator(path, 1).generateThumbnail({64, 64});
    EXPECT_EQ(thumb.width(), 64);
    // 64 x 2000 / 3000 is about 42.7, hence 43 with one pixel of tolerance for rounding.
    EXPECT_NEAR(thumb.height(), 43, 1);
}

TEST(Thumbnails, MoviesAndPdfsHaveOneAndAudioAndBrokenFilesNone) {
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    const QString movie = dir.filePath("clip.mp4");
    ASSERT_TRUE(mediaclips::makeCounterClip(movie));
    const QString pdf = makePdf(dir, "doc.pdf");
    const QString broken = makeFile(dir, "broken.png", "not an image");
    const QString wave = makeFile(dir, "tone.wav", "RIFF");

    const QImage frame = VideoSpecificationProvider::shared()->makeThumbnail(movie, {44, 44}, 1);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.width(), 44);  // a 64x48 movie
    // The counter clip's frame at 1 s is frame 10: grey level 16 + 70.
    EXPECT_NEAR(qGray(frame.pixel(22, frame.height() / 2)), 86, 12);

    const QImage page = PDFSpecificationProvider::shared()->makeThumbnail(pdf, {100, 100}, 1);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.height(), 100);
    // An A4 page is 210 by 297 mm, so at a height of 100 it is only about 71 wide.
    EXPECT_LT(page.width(), 100);  // A4 is taller than wide
    EXPECT_TRUE(isGray(page.pixel(0, 50)));
    EXPECT_LT(qGray(page.pixel(page.width() / 2, 5)), 60) << "the black band at the top";
    EXPECT_GT(qGray(page.pixel(page.width() / 2, 80)), 200) << "white page below it";

    // The same text file goes to three providers directly, so its extension plays no part; content
    // that cannot be decoded gives a null image.
    EXPECT_TRUE(ImageSpecificationProvider::shared()->makeThumbnail(broken, {44, 44}, 1).isNull());
    EXPECT_TRUE(PDFSpecificationProvider::shared()->makeThumbnail(broken, {44, 44}, 1).isNull());
    EXPECT_TRUE(VideoSpecificationProvider::shared()->makeThumbnail(broken, {44, 44}, 1).isNull());
    EXPECT_TRUE(AudioSpecificationProvider::shared()->makeThumbnail(wave, {44, 44}, 1).isNull());
}

TEST(ThumbnailCache, MakesOnAWorkerThenServesFromMemoryUntilTheFileChanges) {
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    const QString image = makeImage(dir, "a.png", 100, 100);
    const QString broken = makeFile(dir, "b.png", "no");
    ThumbnailCache cache;
    QSignalSpy ready(&cache, &ThumbnailCache::thumbnailReady);
    const auto provider = ImageSpecificationProvider::shared();
    const QDateTime modified = QFileInfo(image).lastModified();

    ThumbnailCache::State state;
    // The first request finds nothing, starts the work and returns a null image at once; the
    // signal tells when to ask again.
    EXPECT_TRUE(cache.thumbnail(provider, image, modified, {44, 44}, 1, &state).isNull());
    EXPECT_EQ(state, ThumbnailCache::State::pending);
    cache.thumbnail(provider, image, modified, {44, 44}, 1);  // not started twice
    // The date only serves to tell versions apart, so another file's date will do as long as the
    // later request repeats it. The failure is signalled too, which makes two signals for three
    // requests.
    cache.thumbnail(provider, broken, modified, {44, 44}, 1);
    ASSERT_TRUE(waitFor([&] { return ready.count() == 2; }));
    QTest::qWait(20);
    EXPECT_EQ(ready.count(), 2);

    EXPECT_EQ(cache.thumbnail(provider, image, modified, {44, 44}, 1, &state).width(), 44);
    EXPECT_EQ(state, ThumbnailCache::State::ready);
    cache.thumbnail(provider, broken, modified, {44, 44}, 1, &state);
    // The failure is remembered: a repeated request reports that there is no thumbnail and does
    // not start over.
    EXPECT_EQ(state, ThumbnailCache::State::none);
    cache.thumbnail(provider, image, modified.addSecs(1), {44, 44}, 1, &state);
    EXPECT_EQ(state, ThumbnailCache::State::pending) << "a newer file is made anew";
    // Lets the job just started finish before the cache and the temporary folder are destroyed.
    cache.waitForDone();
}

TEST(ThumbnailCache, StaysWithinItsMemoryBound) {
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    ThumbnailCache cache(64 * 1024);  // room for a few 100x100 thumbnails only
    const auto provider = ImageSpecificationProvider::shared();
    for (int i = 0; i < 12; ++i) {
        const QString path = makeImage(dir, QString("%1.png").arg(i), 300, 300);
        // At four bytes a pixel one thumbnail takes 40,000 bytes, so keeping all twelve would need
        // 480,000 against a bound of 65,536.
        cache.thumbnail(provider, path, QFileInfo(path).lastModified(), {100, 100}, 1);
    }
    // The size is checked only once no work is pending, since a thumbnail still being made could
    // be added afterwards.
    ASSERT_TRUE(waitFor([&] { return cache.pendingCount() == 0; }));
    EXPECT_LE(cache.cachedBytes(), 64 * 1024);
}

TEST(ZoomModel, ClampsBetweenHalfAndDoubleAndCentresSmallContent) {
    ZoomModel zoom;
    // The setter returns the scale it really applied, here the lower limit and not the 0.1 asked
    // for.
    EXPECT_EQ(zoom.setZoomScale(0.1), 0.5);
    EXPECT_EQ(zoom.setZoomScale(5), 2.0);
    EXPECT_EQ(zoom.setZoomScale(1.5), 1.5);
    zoom.setZoomScale(0.5);
    EXPECT_EQ(zoom.contentSize({400, 300}), QSizeF(200, 150));
    // Half of the spare room goes on each side: (400 - 200) / 2 = 100 and (300 - 150) / 2 = 75.
    EXPECT_EQ(ZoomModel::centringInsets({400, 300}, {200, 150}), QMarginsF(100, 75, 100, 75));
    // Content wider than the view gets an inset of 0 on that axis, not -200; the other axis is
    // still centred.
    EXPECT_EQ(ZoomModel::centringInsets({400, 300}, {800, 150}), QMarginsF(0, 75, 0, 75));
}
