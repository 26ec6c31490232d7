// The picked photo's picture as the editor reads it from the photo library: decoded on a worker
// no larger than the imported file needs, so that photos far past the image reader's memory
// limit still come in; a file that cannot be read gives a null picture.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>

#include "ImportFakes.h"
#include "lumvik/editor/imports/LibraryMediaSource.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

VXPHAsset pictureAsset(const QString& path, QSize size) {
    auto asset = std::make_shared<platform::photos::Asset>();
    asset->localIdentifier = path;
    asset->mediaType = platform::photos::MediaType::image;
    asset->pixelWidth = size.width();
    asset->pixelHeight = size.height();
    return VXPHAsset(asset);
}

struct Read {
    const char* name;
    QSize stored;    // empty: no file at all
    QSize expected;  // 0x0: a null picture
};

class LibraryMediaSourceTest : public ::testing::TestWithParam<Read> {};

TEST_P(LibraryMediaSourceTest, ThePictureArrivesAtMost1080OnItsLongSide) {
    const Read read = GetParam();
    QTemporaryDir folder;
    const QString path = folder.path() + "/" + read.name + ".jpg";
    if (!read.stored.isEmpty())
        ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i",
                            QStringLiteral("testsrc2=size=%1x%2")
                                .arg(read.stored.width())
                                .arg(read.stored.height()),
                            "-frames:v", "1"},
                           path));
    LibraryMediaSource source;
    for (const bool again : {false, true}) {
        std::optional<QImage> picture;
        const auto done = [&](const QImage& image) { picture = image; };
        if (again)
            source.downloadCloudImage(pictureAsset(path, read.stored), done);
        else
            source.fullResolutionImage(pictureAsset(path, read.stored), done);
        ASSERT_TRUE(waitFor([&] { return picture.has_value(); })) << again;
        EXPECT_EQ(picture->size(), read.expected) << again;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LibraryMediaSourceTest,
                         ::testing::Values(Read{"fortyEightMegapixels", {6048, 8064}, {810, 1080}},
                                           Read{"wide", {4000, 1000}, {1080, 270}},
                                           Read{"small", {640, 480}, {640, 480}},
                                           Read{"missing", {}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LibraryMediaSource, AnAssetWithoutLibraryEntryGivesANullPictureAtOnce) {
    LibraryMediaSource source;
    std::optional<QImage> picture;
    source.fullResolutionImage(VXPHAsset(), [&](const QImage& image) { picture = image; });
    ASSERT_TRUE(picture.has_value());
    EXPECT_TRUE(picture->isNull());
}

}  // namespace
