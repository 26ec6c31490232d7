// The model's calls that read media files, on clips made with the ffmpeg command.

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "../support/HeldQtPool.h"
#include "MediaClips.h"
#include "ModelFixture.h"
#include "lumvik/global/Global.h"
#include "lumvik/model/MediaFunctions.h"
#include "lumvik/model/MediaInfo.h"
#include "lumvik/model/MusicInfo.h"
#include "lumvik/model/Project.h"
#include "platform/media/Asset.h"

using namespace lumvik;
using lumvik::testing::ModelFixture;
using platform::media::Asset;

namespace {

// Builds short clips with known length, size and turn, passes them to the model's calls and
// compares what is reported with values worked out from those settings. makeClip writes into the
// documents folder, where the bare names given to replaceFile, appendBackground and addMusic are
// looked up, so a clip has to exist before the call that names it. Shared clips are either wrapped
// directly in an Asset or first copied into that folder when a content must find them by name.
// Missing files are tried too, as several calls answer them with a fallback value.
class ModelMediaTest : public ModelFixture {
  protected:
    // A clip of seconds at 10 fps and size w x h in the documents folder, with a tone when asked.
    QString makeClip(const QString& name, double seconds, int w = 64, int h = 48,
                     bool sound = false) {
        QStringList args = {
            "-f", "lavfi", "-i",
            QString("testsrc2=size=%1x%2:rate=10:duration=%3").arg(w).arg(h).arg(seconds)};
        // ffmpeg applies options to the file that follows them, so the second input has to come
        // before the codec options, which belong to the output.
        if (sound)
            args << "-f"
                 << "lavfi"
                 << "-i" << QString("sine=frequency=440:duration=%1").arg(seconds);
        // With libx264, yuv420p needs an even width and height, so keep w and h even.
        args << "-c:v"
             << "libx264"
             << "-pix_fmt"
             << "yuv420p";
        // The tone and the picture are separate inputs; -shortest ends the output with whichever
        // finishes first.
        if (sound)
            args << "-c:a"
                 << "aac"
                 << "-shortest";
        args << document(name);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return nothing and cannot be
        // used in a function with a result. After a failed run the caller still gets the path.
        EXPECT_TRUE(mediaclips::runFfmpeg(args));
        return document(name);
    }
};

}  // namespace

// An imported photo is resized on the import's thread, never on Qt's global pool, where the
// window's paint would wait behind it.
TEST(MediaFunctions, ResizedImageKeepsTheLongerSideWithoutQtsPool) {
    struct Case {
        int w, h, n;
        QSize expected;
    };
    // The longer side becomes n and the other side drops its fraction: 3000 * 350 / 4000 = 262.5
    // gives 262, and 1080 * 1080 / 1920 = 607.5 gives 607. A smaller image is enlarged, as 100 to
    // 350 shows.
    const Case cases[] = {{4000, 3000, 350, {350, 262}},
                          {3000, 4000, 350, {262, 350}},
                          {100, 100, 350, {350, 350}},
                          {1080, 1920, 1080, {607, 1080}}};
    for (const Case& c : cases) {
        QImage image(c.w, c.h, QImage::Format_RGB32);
        image.fill(Qt::green);
        // Declared inside the loop so that each case starts empty and cannot pass on the result of
        // the one before.
        std::optional<QImage> resized;
        ASSERT_TRUE(
            lumvik::test::finishesWhileQtPoolHeld([&] { resized = resizedImage(c.n, image); }));
        ASSERT_TRUE(resized);
        EXPECT_EQ(resized->size(), c.expected);
        // The right size alone could come from an unpainted image; the middle pixel shows that the
        // picture was scaled into it.
        EXPECT_EQ(resized->pixelColor(resized->width() / 2, resized->height() / 2),
                  QColor(Qt::green));
    }
    EXPECT_FALSE(resizedImage(350, QImage()));
}

TEST_F(ModelMediaTest, RotationAndDisplayedSizeOfTaggedClips) {
    struct Case {
        QString tag;
        double angle;
        QSizeF size;
    };
    // ffmpeg 5.1's stream-copy rotate tag turns the other way: 270 records a quarter turn.
    const Case cases[] = {{"", 0, {64, 48}},
                          {"270", double(float(M_PI / 2)), {48, 64}},
                          {"180", double(float(M_PI)), {64, 48}},
                          {"90", -double(float(M_PI / 2)), {48, 64}}};
    for (const Case& c : cases) {
        const QString clip = mediaclips::sharedMarkedClip(c.tag);
        ASSERT_FALSE(clip.isEmpty());
        const auto asset = Asset::make(clip);
        EXPECT_DOUBLE_EQ(videoRotationAngle(*asset), c.angle) << c.tag.toStdString();
        EXPECT_EQ(videoSize(*asset), c.size) << c.tag.toStdString();
    }
    const auto missing = Asset::make(document("missing.mov"));
    // A file that cannot be read counts as unturned and 100x100, so the size is never empty here.
    EXPECT_EQ(videoRotationAngle(*missing), 0);
    EXPECT_EQ(videoSize(*missing), QSizeF(100, 100));
}

TEST_F(ModelMediaTest, VideoContentReadsItsLengthSizeAndRotation) {
    makeClip("clip.mp4", 10, 320, 180);
    auto content = ContentInfo::init();
    content->replaceFile(ContentType::video, "clip.mp4");
    // The content's length is 0.05 s less than the file's 10 s, while the asset below still
    // reports the full 10.
    EXPECT_NEAR(content->assetDuration, 9.95, 1e-6);
    EXPECT_EQ(content->assetStart, 0);
    EXPECT_EQ(content->mediaAspectSize(), QSizeF(320, 180));
    EXPECT_EQ(content->subTransInfo->rotateZ, 0);
    EXPECT_EQ(content->asset()->duration().seconds(), 10);

    // Rotated clips turn the content back upright.
    QFile::copy(mediaclips::sharedMarkedClip("270"), document("turned.mov"));
    content->replaceFile(ContentType::video, "turned.mov");
    // The opposite sign of the angle videoRotationAngle gives for this clip.
    EXPECT_DOUBLE_EQ(content->subTransInfo->rotateZ, -double(float(M_PI / 2)));

    // A file found nowhere has no length (never a negative one, which would be stored); the
    // content keeps a usable size. A negative stretch stored by an earlier version reads as none.
    content->replaceFile(ContentType::video, "nowhere.mp4");
    // Taking 0.05 from a length of zero would give -0.05, so the result has to stop at 0.
    EXPECT_EQ(content->assetDuration, 0);
    EXPECT_FALSE(content->mediaAspectSize().isEmpty());
    EXPECT_EQ(content->toDictionary().value("assetDuration").toDouble(), 0);
    EXPECT_EQ(ContentInfo::initWithDictionary({{"assetDuration", "-0.05"}})->assetDuration, 0);
}

TEST_F(ModelMediaTest, ThumbnailsAreMadeOnceWithinTheirBox) {
    makeClip("clip.mp4", 2, 640, 360);
    auto video = ContentInfo::init();
    video->replaceFile(ContentType::video, "clip.mp4");
    const QImage thumb = video->thumbnail();
    // 360 * 350 / 640 = 196.875, cut to 196.
    EXPECT_EQ(thumb.size(), QSize(350, 196));
    // Copies of a QImage share a cache key and a newly made image gets another, so equal keys mean
    // the second call returned the first picture.
    EXPECT_EQ(video->thumbnail().cacheKey(), thumb.cacheKey());

    writeImage(document("photo.png"), 4000, 3000);
    auto photo = ContentInfo::init();
    photo->replaceFile(ContentType::photo, "photo.png");
    EXPECT_EQ(photo->thumbnail().size(), QSize(350, 262));
}

TEST_F(ModelMediaTest, VideoThumbnailTakesTheLastFrameOfAShortMovie) {
    // Each frame of the counter clip shows its own index; the 3 s clip at 10 fps ends on 29.
    const auto asset = Asset::make(mediaclips::sharedCounterClip());
    const QImage frame = Global::videoThumbnail(asset, 500, 500);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(mediaclips::frameIndex(frame), 29);
    EXPECT_TRUE(Global::videoThumbnail(Asset::make(document("missing.mp4")), 500, 500).isNull());
    EXPECT_TRUE(Global::videoThumbnail(nullptr, 500, 500).isNull());
}

TEST_F(ModelMediaTest, BackgroundsAndMusicTakeTheirFilesLength) {
    makeClip("long.mp4", 12.3);
    makeClip("short.mp4", 0.5);
    auto project = Project::init();
    project->appendBackground(ContentType::video, "long.mp4");
    // A background takes the whole 12.3 s, without the 0.05 s cut that a content's assetDuration
    // has. The half-second clip below gets 10 instead of its own length.
    EXPECT_NEAR(project->bgArray.last()->duration, 12.3, 1e-6);
    project->appendBackground(ContentType::video, "short.mp4");
    EXPECT_EQ(project->bgArray.last()->duration, 10);

    ASSERT_TRUE(mediaclips::runFfmpeg({"-f", "lavfi", "-i", "sine=frequency=220:duration=4.5",
                                       "-c:a", "aac", document("song.m4a")}));
    auto music = project->addMusic("song.m4a");
    // AAC stores sound in blocks of 1024 samples, so the file's length can differ slightly from
    // 4.5 s.
    EXPECT_NEAR(music->assetDuration, 4.5, 0.05);
    EXPECT_EQ(music->asset()->path(), document("song.m4a"));
}

TEST_F(ModelMediaTest, AudioOnlyCompositionHoldsTheSoundTracks) {
    makeClip("talk.mp4", 2, 64, 48, true);
    const auto asset = Asset::make(document("talk.mp4"));
    QString error;
    const auto composition = audioOnlyComposition(*asset, &error);
    ASSERT_TRUE(composition) << error.toStdString();
    // The clip has a picture track and a sound track; only the sound is carried over.
    ASSERT_EQ(composition->tracks().size(), 1u);
    EXPECT_EQ(composition->tracks().front()->mediaType(), platform::media::MediaType::audio);
    EXPECT_NEAR(composition->duration().seconds(), 2, 0.05);

    // A clip without sound still gives a composition, only with no tracks, so callers must look at
    // the tracks and not just at the pointer.
    const auto silent = audioOnlyComposition(*Asset::make(mediaclips::sharedMarkedClip()), &error);
    ASSERT_TRUE(silent);
    EXPECT_TRUE(silent->tracks().empty());
}

TEST_F(ModelMediaTest, OverlayBoxTakesTheMaskMovieSize) {
    mediaclips::runFfmpeg({"-f", "lavfi", "-i", "color=white:size=90x160:rate=10:duration=1",
                           "-c:v", "libx264", "-pix_fmt", "yuv420p", resource("wipe.mp4")});
    auto layer = MediaInfo::initWithDictionary(
        {{"mediaType", "overlay"},
         {"filterGroup",
          DictionaryList{QVariantMap{{"filter", "WhiteMaskFilter"}, {"maskEffect", "wipe.mp4"}}}}});
    layer->prepareTransform(1080, 1920);
    // The size comes from the mask movie named in the filter group, not from the 1080x1920 passed
    // in.
    EXPECT_EQ(layer->transInfo->contentSize, QSizeF(90, 160));
}

TEST_F(ModelMediaTest, StoredVideoContentKeepsItsTrimAndReadsItsSizeWhenAsked) {
    makeClip("clip.mp4", 3, 160, 90);
    const Dictionary stored = {{"contentType", "video"},
                               {"fileName", "clip.mp4"},
                               {"assetStart", "0.5"},
                               {"assetDuration", "1.25"},
                               {"subTransInfo", QVariantMap{{"rotateZ", "0.25"}}}};
    auto layer =
        MediaInfo::initWithDictionary({{"mediaType", "bg"}, {"contents", DictionaryList{stored}}});
    const auto& content = layer->contents[0];
    // The stored trim and angle win over the file's own values: the 3 s clip would otherwise give
    // 2.95 s from the start, unturned.
    EXPECT_EQ(content->assetStart, 0.5);
    EXPECT_EQ(content->assetDuration, 1.25);
    EXPECT_EQ(content->subTransInfo->rotateZ, 0.25);
    // The dictionary holds no size, so this one has to come from the movie.
    EXPECT_EQ(content->mediaAspectSize(), QSizeF(160, 90));
    layer->prepareTransform(1600, 900);
    EXPECT_EQ(layer->transInfo->contentSize, QSizeF(160, 90));
}

TEST_F(ModelMediaTest, TurnedVideoJustCoversItsBox) {
    // A clip recorded a quarter turn round, fitted into boxes of several shapes: drawn upright it
    // must cover the box with no more zoom than that needs.
    QFile::copy(mediaclips::sharedMarkedClip("270"), document("turned.mov"));
    for (const QSizeF box : {QSizeF(160, 90), QSizeF(90, 160), QSizeF(100, 100)}) {
        auto content = ContentInfo::init();
        content->replaceFile(ContentType::video, "turned.mov");
        content->fitTo(box.width(), box.height());
        const auto t = content->subTransInfo->transformAt(1);
        double halfWidth = 0, halfHeight = 0;
        // The corners of the content's square from -1 to 1. After the transform, the largest
        // distances from the centre are its half width and half height, with the box edge at 1.
        for (const auto& [x, y] : {std::pair{1.0, 1.0}, {1.0, -1.0}, {-1.0, 1.0}, {-1.0, -1.0}}) {
            const auto p = t.apply(x, y, 0);
            halfWidth = std::max(halfWidth, std::abs(p[0]));
            halfHeight = std::max(halfHeight, std::abs(p[1]));
        }
        EXPECT_GE(halfWidth, 1 - 1e-9) << box.width() << "x" << box.height();
        EXPECT_GE(halfHeight, 1 - 1e-9) << box.width() << "x" << box.height();
        // The tighter side must land exactly on the edge. Upright the clip is 48x64, so filling
        // 160x90 by width makes it about 213 high: half width 1, half height about 2.37. A smaller
        // value above 1 would mean needless zoom.
        EXPECT_NEAR(std::min(halfWidth, halfHeight), 1, 1e-6) << box.width() << "x" << box.height();
    }
}
