// Small projects made here, exported through the builder and the compositor, and the movies
// checked with ffprobe and ffmpeg: length, size, frames, sound and pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "ProjectExportFixture.h"
#include "platform/media/AssetImageGenerator.h"

namespace {

using namespace exporttest;

TEST_F(ProjectExport, BackgroundsMakeTheMovieLengthSizeAndSound) {
    struct Case {
        const char* name;
        double longSide;
        bool silent, mute, sound;
        int width, height;
    };
    const Case cases[] = {
        {"with sound", 160, false, false, true, 160, 90},
        {"silent build", 160, true, false, false, 160, 90},
        {"muted content", 160, false, true, false, 160, 90},
        {"odd height made even", 150, false, false, true, 150, 84},
    };
    picture("green.png", Qt::green, 160, 90);
    clip("blue.mp4", "blue", 160, 90, 3, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = project(kWide, {layer("bg", 0, 2, {photo("green.png")}),
                                          layer("bg", 0, 2, {video("blue.mp4", c.mute)})});
        const QString movie = exported(made, c.longSide, c.silent);
        const auto facts = exporttest::probe(movie);
        ASSERT_TRUE(facts && facts->video);
        EXPECT_EQ(facts->video->width, c.width);
        EXPECT_EQ(facts->video->height, c.height);
        EXPECT_EQ(facts->video->frames, 120);  // 4 s at 30 fps
        EXPECT_NEAR(facts->video->duration, 4.0, 0.05);
        EXPECT_EQ(facts->audio.has_value(), c.sound);
        if (c.sound) EXPECT_GT(exporttest::soundLevel(movie, 2.2, 3.8), 0.2);

        const auto frames = framesOf(movie, c.width, c.height);
        ASSERT_EQ(frames.size(), 120u);
        EXPECT_TRUE(near(frames[30].pixelColor(c.width / 2, c.height / 2), Qt::green));
        EXPECT_TRUE(near(frames[90].pixelColor(c.width / 2, c.height / 2), Qt::blue));
    }
}

TEST_F(ProjectExport, ShowsAMaskedOverlayInsideItsMaskImageOnly) {
    picture("blue.png", Qt::blue, 96, 96);
    picture("red.png", Qt::red, 96, 96);
    const auto made =
        project(kSquare, {layer("bg", 0, 2, {photo("blue.png")})},
                {layer("mask", 0, 2, {photo("red.png")},
                       {filter("WhiteMaskFilter", {{"maskFrame", "mask_circle.png"}})},
                       {{"layerIndex", "0"}})});
    const auto frames = framesOf(exported(made, 96, true), 96, 96);
    ASSERT_EQ(frames.size(), 60u);
    // The shipped circle mask: white in the middle, black in the corners.
    EXPECT_TRUE(near(frames[30].pixelColor(48, 48), Qt::red));
    EXPECT_TRUE(near(frames[30].pixelColor(4, 4), Qt::blue));
    EXPECT_TRUE(near(frames[30].pixelColor(91, 91), Qt::blue));
}

TEST_F(ProjectExport, SharesTheCanvasOfARedGreenPairByItsMaskMovie) {
    picture("black.png", Qt::black, 160, 90);
    picture("yellow.png", Qt::yellow, 160, 90);
    picture("cyan.png", Qt::cyan, 160, 90);
    const auto made =
        project(kWide, {layer("bg", 0, 2, {photo("black.png")})},
                {layer("overlay", 0, 2, {photo("yellow.png"), photo("cyan.png")},
                       {filter("RedGreenMaskFilter", {{"maskEffect", "mask_split_rg.mp4"}})},
                       {{"layerIndex", "0"}, {"maxContent", "2"}})});
    const auto frames = framesOf(exported(made, 160, true), 160, 90);
    ASSERT_EQ(frames.size(), 60u);
    // The shipped mask movie is red on its left and green on its right.
    for (int index : {5, 30, 55}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(near(frames[size_t(index)].pixelColor(20, 45), Qt::yellow));
        EXPECT_TRUE(near(frames[size_t(index)].pixelColor(145, 45), Qt::cyan));
    }
}

TEST_F(ProjectExport, DrawsATextCharacterByCharacterFromEachStart) {
    picture("black.png", Qt::black, 320, 180);
    const QVariantMap text = layer(
        "text", 0, 3, {},
        {filter("TextNormalFilter", {{"start", "1"}, {"offsetTime", "1"}, {"duration", "0.1"}})},
        {{"text", "HI"},
         {"segType", "char"},
         {"alignment", "center"},
         {"textFont", "Lato-Black.ttf"},
         {"textColor", "#00ff00"},
         {"textLineHeight", "0.5"},
         {"layerIndex", "0"}});
    const auto made = project(kWide, {layer("bg", 0, 3, {photo("black.png")})}, {}, {text});
    const auto frames = framesOf(exported(made, 320, true), 320, 180);
    ASSERT_EQ(frames.size(), 90u);

    // Where the first character is drawn: its segment's box on the canvas.
    const TextInfoPtr layerOfText = made->textArray.first();
    ASSERT_EQ(layerOfText->contents.size(), 2);
    const platform::Transform3D place =
        layerOfText->contents.first()->subTransInfo->resultTrans.concat(
            layerOfText->transInfo->resultTrans);
    const auto a = place.apply(-1, 1, 0), b = place.apply(1, -1, 0);
    const QRect first(QPoint(int((a[0] + 1) / 2 * 320), int((1 - a[1]) / 2 * 180)),
                      QPoint(int((b[0] + 1) / 2 * 320), int((1 - b[1]) / 2 * 180)));

    EXPECT_EQ(pixelsNear(frames[15], Qt::green), 0);          // 0.5 s: nothing yet
    EXPECT_GT(pixelsNear(frames[45], Qt::green, first), 50);  // 1.5 s: the first character
    EXPECT_EQ(pixelsNear(frames[45], Qt::green), pixelsNear(frames[45], Qt::green, first));
    EXPECT_GT(pixelsNear(frames[75], Qt::green), pixelsNear(frames[45], Qt::green) + 50);
}

TEST_F(ProjectExport, DrawsALineOfTwoHundredCharacters) {
    picture("black.png", Qt::black, 640, 360);
    // Wider than the largest texture at the raster's font size, and all on the canvas.
    const QVariantMap text =
        layer("text", 0, 1, {}, {filter("TextNormalFilter")},
              {{"text", QString(200, QLatin1Char('I'))},
               {"textFont", "Lato-Black.ttf"},
               {"textColor", "#00ff00"},
               {"textLineHeight", "0.03"},
               {"layerIndex", "0"}});
    const auto made = project(kWide, {layer("bg", 0, 1, {photo("black.png")})}, {}, {text});
    const auto frames = framesOf(exported(made, 640, true), 640, 360);
    ASSERT_EQ(frames.size(), 30u);
    const TransInfo& trans = *made->textArray.first()->transInfo;
    ASSERT_GT(trans.contentSize.width(), 16384);

    // The line's box on the frame: its height the line height of the canvas, centred.
    const double height = trans.scale * 360, width = height * trans.aspectIn;
    ASSERT_LT(width, 620);
    const QRect box(int(320 - width / 2), int(180 - height / 2), int(width), int(height) + 1);
    const QRect firstFifth(box.left(), box.top(), box.width() / 5, box.height());
    const QRect lastFifth(box.right() - box.width() / 5, box.top(), box.width() / 5, box.height());
    for (const int index : {0, 15, 29}) {
        const QImage& frame = frames[size_t(index)];
        EXPECT_GT(pixelsNear(frame, Qt::green, firstFifth), 20) << index;
        EXPECT_GT(pixelsNear(frame, Qt::green, lastFifth), 20) << index;
        EXPECT_EQ(pixelsNear(frame, Qt::green, QRect(0, 0, 640, box.top() - 2)), 0) << index;
    }
}

TEST_F(ProjectExport, DrawsAStickerInItsColoursForItsTimeOnly) {
    picture("black.png", Qt::black, 96, 96);
    clip("magenta.mp4", "magenta", 64, 64, 1, false);
    const auto made =
        project(kSquare, {layer("bg", 0, 3, {photo("black.png")})},
                {layer("sticker", 1, 1, {video("magenta.mp4")}, {filter("StickerNormalFilter")},
                       {{"layerIndex", "0"}, {"transInfo", QVariantMap{{"scale", "0.5"}}}})});
    const auto frames = framesOf(exported(made, 96, true), 96, 96);
    ASSERT_EQ(frames.size(), 90u);
    EXPECT_TRUE(near(frames[15].pixelColor(48, 48), Qt::black));
    EXPECT_TRUE(near(frames[45].pixelColor(48, 48), Qt::magenta));
    EXPECT_TRUE(near(frames[45].pixelColor(10, 10), Qt::black));  // outside its box
    EXPECT_TRUE(near(frames[75].pixelColor(48, 48), Qt::black));
}

TEST_F(ProjectExport, MixesMusicAtItsVolume) {
    picture("black.png", Qt::black, 64, 64);
    ASSERT_TRUE(exporttest::makeToneClip(document("tone.m4a"), 5, 440, 0.5, 2));
    const QVariantMap music = {{"mediaType", "music"},      {"atTime", "0"},   {"duration", "2"},
                               {"contentFile", "tone.m4a"}, {"volume", "0.5"}, {"trimStart", "0"},
                               {"assetDuration", "5"}};
    const auto made = project(kSquare, {layer("bg", 0, 2, {photo("black.png")})}, {}, {}, {music});
    const QString movie = exported(made, 64);
    ASSERT_TRUE(exporttest::probe(movie)->audio.has_value());
    // A sine of amplitude 0.5 has an RMS of 0.354; at volume 0.5, half that.
    EXPECT_NEAR(exporttest::soundLevel(movie, 0.2, 1.8), 0.177, 0.02);
    EXPECT_FALSE(exporttest::probe(exported(made, 64, true))->audio.has_value());
}

TEST_F(ProjectExport, ShowsVideosRecordedRotatedUpright) {
    const QString rotated = mediaclips::sharedMarkedClip(QStringLiteral("90"));
    ASSERT_FALSE(rotated.isEmpty());
    ASSERT_TRUE(QFile::copy(rotated, document("rotated.mov")));
    // Where the source's own player shows the white block.
    platform::media::AssetImageGenerator source(platform::media::Asset::make(rotated));
    source.appliesPreferredTrackTransform = true;
    const int upright = mediaclips::markedCorner(source.imageAt(platform::media::Time::make(1, 2)));
    ASSERT_GE(upright, 0);
    picture("black.png", Qt::black, 96, 96);

    const QVariantMap background = layer("bg", 0, 1, {video("rotated.mov")});
    const QVariantMap sticker =
        layer("sticker", 0, 1, {video("rotated.mov")}, {filter("StickerNormalFilter")},
              {{"layerIndex", "0"}, {"transInfo", QVariantMap{{"scale", "0.5"}}}});
    for (const auto& made :
         {project(kSquare, {background}),
          project(kSquare, {layer("bg", 0, 1, {photo("black.png")})}, {sticker})}) {
        const auto frames = framesOf(exported(made, 96, true), 96, 96);
        ASSERT_EQ(frames.size(), 30u);
        EXPECT_EQ(mediaclips::markedCorner(frames[15]), upright);
    }
}

// The white pixels' bounding box and count.
struct WhiteArea {
    QRect box;
    int count = 0;
};
WhiteArea whiteIn(const QImage& image) {
    WhiteArea area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), Qt::white, 60)) {
                area.box |= QRect(x, y, 1, 1);
                ++area.count;
            }
    return area;
}

TEST_F(ProjectExport, ShowsAPortraitPhoneClipAtItsSizeInEveryLayerKind) {
    // As a phone records upright: coded landscape 64 x 36 with a quarter-turn tag. Coded, it is
    // red with a white top-left quadrant, so upright the white is a quadrant of the picture,
    // whichever corner it lands in.
    const QString coded = document("coded.mp4");
    ASSERT_TRUE(mediaclips::runFfmpeg(
        {"-f", "lavfi", "-i",
         "color=c=red:s=64x36:r=30:d=1,drawbox=x=0:y=0:w=32:h=18:c=white:t=fill", "-c:v", "libx264",
         "-pix_fmt", "yuv420p", coded}));
    ASSERT_TRUE(mediaclips::runFfmpeg(
        {"-i", coded, "-c", "copy", "-metadata:s:v:0", "rotate=90", document("phone.mov")}));
    picture("black.png", Qt::black, 96, 96);
    constexpr int kPortrait = 0;  // 9:16, the clip's own shape upright

    struct Case {
        const char* name;
        int ratio;
        QSize canvas;
        QVariantList backgrounds, media;
        QSizeF white;  // on the canvas
    };
    const QVariantMap behind = layer("bg", 0, 1, {photo("black.png")});
    const Case cases[] = {
        // The picture is the canvas's shape and covers it: a quadrant of the canvas.
        {"background",
         kPortrait,
         {54, 96},
         {layer("bg", 0, 1, {video("phone.mov")})},
         {},
         {27, 48}},
        // Half the canvas's height, the picture's shape.
        {"sticker at half height",
         kPortrait,
         {54, 96},
         {behind},
         {layer("sticker", 0, 1, {video("phone.mov")}, {filter("StickerNormalFilter")},
                {{"layerIndex", "0"}, {"transInfo", QVariantMap{{"scale", "0.5"}}}})},
         {13.5, 24}},
        // An overlay's box is square: the picture covers it, 96 x 170.7, and the canvas shows
        // its middle, which holds a 48 x 48 corner of the white.
        {"overlay",
         kSquare,
         {96, 96},
         {behind},
         {layer("overlay", 0, 1, {video("phone.mov")}, {}, {{"layerIndex", "0"}})},
         {48, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frames = framesOf(exported(project(c.ratio, c.backgrounds, c.media), 96, true),
                                     c.canvas.width(), c.canvas.height());
        ASSERT_EQ(frames.size(), 30u);
        const WhiteArea white = whiteIn(frames[15]);
        // Zoomed by the coded shape, the white would be three times as large, or off the canvas.
        EXPECT_NEAR(white.box.width(), c.white.width(), 2.5);
        EXPECT_NEAR(white.box.height(), c.white.height(), 2.5);
        const double area = c.white.width() * c.white.height();
        EXPECT_NEAR(white.count, area, area * 0.2);
    }
}

TEST_F(ProjectExport, StaysConsistentWhileAnotherThreadEditsTheProject) {
    picture("blue.png", Qt::blue, 64, 64);
    picture("red.png", Qt::red, 64, 64);
    const auto made =
        project(kSquare, {layer("bg", 0, 3, {photo("blue.png")})},
                {layer("overlay", 0, 3, {photo("red.png")}, {}, {{"layerIndex", "0"}})});
    const MediaInfoPtr overlay = made->overlayArray.first();

    std::atomic<bool> done{false};
    Status status = Status::unknown;
    QString error;
    const QString movie = document("edited.mov");
    std::thread exporting([&] {
        status = exportProject(made, 64, true, movie, {}, &error);
        done = true;
    });
    // Edits as the GUI makes them: under the project's lock, between frames.
    int edits = 0;
    while (!done) {
        {
            std::lock_guard edit(made->mutex());
            overlay->hidden = !overlay->hidden;
            overlay->setFilter(edits % 2 ? QStringLiteral("NormalFilter")
                                         : QStringLiteral("TextNormalFilter"));
        }
        ++edits;
        std::this_thread::yield();
    }
    exporting.join();
    ASSERT_EQ(status, Status::completed) << error.toStdString();
    EXPECT_GT(edits, 1);

    const auto frames = framesOf(movie, 64, 64);
    ASSERT_EQ(frames.size(), 90u);
    // Every frame is wholly one state or the other: the overlay over the whole canvas, or not.
    for (size_t i = 0; i < frames.size(); ++i) {
        const QColor middle = frames[i].pixelColor(32, 32);
        EXPECT_TRUE(near(middle, Qt::red) || near(middle, Qt::blue)) << "frame " << i;
        EXPECT_TRUE(near(frames[i].pixelColor(4, 4), middle, 30)) << "frame " << i;
        EXPECT_TRUE(near(frames[i].pixelColor(59, 59), middle, 30)) << "frame " << i;
    }
}

}  // namespace
