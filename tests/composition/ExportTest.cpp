// Small projects made here, exported through the builder and the compositor, and the movies
// checked with ffprobe and ffmpeg: length, size, frames, sound and pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "ExportTestSupport.h"
#include "MediaClips.h"
#include "lumvik/composition/CustomCompositionBuilder.h"
#include "platform/media/AssetImageGenerator.h"

namespace {

using namespace lumvik;
using Status = platform::media::AssetExportSession::Status;

// Ratio list indices of the shipped catalogue.
constexpr int kSquare = 1;
constexpr int kWide = 2;  // 16:9

QVariantMap photo(const QString& file) {
    return {{"contentType", "photo"}, {"fileName", file}};
}

QVariantMap video(const QString& file, bool mute = false) {
    return {{"contentType", "video"}, {"fileName", file}, {"mute", mute ? "1" : "0"}};
}

QVariantMap layer(const QString& kind, double atTime, double duration, const QVariantList& contents,
                  const QVariantList& filters = {}, const QVariantMap& more = {}) {
    QVariantMap map = more;
    map.insert("mediaType", kind);
    map.insert("atTime", QString::number(atTime));
    map.insert("duration", QString::number(duration));
    map.insert("contents", contents);
    map.insert("filterGroup",
               filters.isEmpty() ? QVariantList{QVariantMap{{"filter", "NormalFilter"}}} : filters);
    return map;
}

QVariantMap filter(const QString& name, const QVariantMap& more = {}) {
    QVariantMap map = more;
    map.insert("filter", name);
    return map;
}

// A project of those layers, read as a stored project is read.
ProjectPtr project(int ratioIndex, const QVariantList& backgrounds, const QVariantList& media = {},
                   const QVariantList& texts = {}, const QVariantList& music = {}) {
    return Project::initWithDictionary({{"ratioIndex", QString::number(ratioIndex)},
                                        {"bgArray", backgrounds},
                                        {"mediaArray", media},
                                        {"textArray", texts},
                                        {"musicArray", music}});
}

// Every frame of a movie as decoded by ffmpeg.
std::vector<QImage> framesOf(const QString& path, int width, int height) {
    QProcess process;
    process.start("ffmpeg", {"-nostdin", "-loglevel", "error", "-i", path, "-f", "rawvideo",
                             "-pix_fmt", "rgb24", "-"});
    process.waitForFinished(60000);
    const QByteArray raw = process.readAllStandardOutput();
    const qsizetype size = qsizetype(width) * height * 3;
    std::vector<QImage> frames;
    for (qsizetype at = 0; size > 0 && at + size <= raw.size(); at += size)
        frames.push_back(QImage(reinterpret_cast<const uchar*>(raw.constData() + at), width, height,
                                width * 3, QImage::Format_RGB888)
                             .copy());
    return frames;
}

bool near(QColor a, QColor b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

int pixelsNear(const QImage& image, QColor colour, QRect area = {}) {
    if (area.isNull()) area = image.rect();
    area &= image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(image.pixelColor(x, y), colour, 70)) ++count;
    return count;
}

class ProjectExport : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(documents_.isValid());
        qputenv("LUMVIK_DOCUMENTS", documents_.path().toUtf8());
    }
    void TearDown() override { qunsetenv("LUMVIK_DOCUMENTS"); }

    QString document(const QString& name) const { return documents_.filePath(name); }

    // A flat picture in the documents folder.
    QString picture(const QString& name, QColor colour, int width, int height) const {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(document(name)));
        return name;
    }

    // A flat-coloured clip (30 fps), with a 440 Hz tone of amplitude 0.5 when sound.
    QString clip(const QString& name, const QString& colour, int width, int height, double seconds,
                 bool sound) const {
        QStringList arguments{"-f", "lavfi", "-i",
                              QStringLiteral("color=c=%1:s=%2x%3:r=30:d=%4")
                                  .arg(colour)
                                  .arg(width)
                                  .arg(height)
                                  .arg(seconds)};
        if (sound)
            arguments +=
                {"-f",
                 "lavfi",
                 "-i",
                 QStringLiteral("aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*440*t):s=44100:d=%1")
                     .arg(seconds),
                 "-c:a",
                 "aac"};
        arguments += {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
        EXPECT_TRUE(exporttest::makeClip(document(name), arguments));
        return name;
    }

    // Exports and returns the movie's path; a failed export fails the test.
    QString exported(const ProjectPtr& project, double longSide, bool silent = false) {
        const QString out = document(QStringLiteral("out%1.mov").arg(++exports_));
        QString error;
        EXPECT_EQ(exportProject(project, longSide, silent, out, {}, &error), Status::completed)
            << error.toStdString();
        return out;
    }

    QTemporaryDir documents_;
    int exports_ = 0;
};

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
