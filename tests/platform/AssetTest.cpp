/*
 * Checks what Asset reports about a media file: duration, tracks, sizes, rates and orientation, or
 * one line of explanation when the file can't be read. Asset::make hands back an object in the
 * failing cases too, so callers tell success from failure by error() and tracks() and not by a
 * null pointer.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "MediaClips.h"
#include "platform/media/Asset.h"

using namespace platform::media;

TEST(Asset, ReadsTheFactsOfAMovieWithSound) {
    const QString path = mediaclips::sharedCounterClip();
    ASSERT_FALSE(path.isEmpty());
    const auto asset = Asset::make(path);
    ASSERT_TRUE(asset->error().isEmpty()) << asset->error().toStdString();
    EXPECT_EQ(asset->duration(), Time::make(3, 1));
    EXPECT_TRUE(asset->hasAudio());
    ASSERT_EQ(asset->tracks().size(), 2u);

    const auto video = asset->tracksWithMediaType(MediaType::video);
    ASSERT_EQ(video.size(), 1u);
    // Track IDs start at 1, so the video is 1 and the sound 2. The lookups by ID below rely on
    // this numbering, and an unknown ID such as 7 gives null.
    EXPECT_EQ(video[0]->trackID, 1);
    EXPECT_EQ(video[0]->timeRange, TimeRange({Time::zero(), Time::make(3, 1)}));
    EXPECT_EQ(video[0]->naturalSize, QSizeF(64, 48));
    EXPECT_TRUE(video[0]->preferredTransform.isIdentity());
    EXPECT_FLOAT_EQ(video[0]->nominalFrameRate, 10.0f);
    EXPECT_EQ(video[0]->minFrameDuration, Time::make(1, 10));
    EXPECT_EQ(video[0]->assetPath, path);

    const auto audio = asset->tracksWithMediaType(MediaType::audio);
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0]->trackID, 2);
    EXPECT_EQ(audio[0]->sampleRate, 44100);
    EXPECT_EQ(audio[0]->channelCount, 1);
    // Compares pointers: the lookup must return the same track object as the list, not an equal
    // copy.
    EXPECT_EQ(asset->trackWithTrackID(2), audio[0]);
    EXPECT_EQ(asset->trackWithTrackID(7), nullptr);
}

// The platform's convention: the preferred transform turns the coded frame upright and maps the
// coded rectangle onto (0, 0, displayed width, displayed height). This ffmpeg's stream-copy rotate
// tag is counter-clockwise, so "270" is a clip to be shown turned a quarter clockwise.
TEST(Asset, PreferredTransformFollowsTheDisplayMatrix) {
    struct Case {
        QString tag;
        QTransform transform;
        QSizeF displayed;
    };
    // QTransform maps x to m11*x + m21*y + dx and y to m12*x + m22*y + dy. For "270" that is (48 -
    // y, x): the coded corner (0, 0) goes to (48, 0) and (64, 48) to (0, 64), so the picture fills
    // 48x64 from the origin. Without the translation it would lie at negative x.
    const Case cases[] = {
        {"270", QTransform(0, 1, -1, 0, 48, 0), QSizeF(48, 64)},
        {"90", QTransform(0, -1, 1, 0, 0, 64), QSizeF(48, 64)},
        {"180", QTransform(-1, 0, 0, -1, 64, 48), QSizeF(64, 48)},
        {"", QTransform(), QSizeF(64, 48)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        const QString path = mediaclips::sharedMarkedClip(c.tag);
        ASSERT_FALSE(path.isEmpty());
        const auto asset = Asset::make(path);
        const auto tracks = asset->tracksWithMediaType(MediaType::video);
        ASSERT_EQ(tracks.size(), 1u);
        // The natural size stays that of the coded frame whatever the tag. Only displaySize()
        // takes the turn into account, swapping the sides for a quarter turn.
        EXPECT_EQ(tracks[0]->naturalSize, QSizeF(64, 48));
        EXPECT_EQ(tracks[0]->preferredTransform, c.transform);
        EXPECT_EQ(tracks[0]->displaySize(), c.displayed);
        EXPECT_FALSE(asset->hasAudio());
    }
}

TEST(Asset, UnreadableFilesGiveAnAssetWithoutTracksAndAReason) {
    QTemporaryDir dir;
    const QString clip = mediaclips::sharedCounterClip();
    ASSERT_FALSE(clip.isEmpty());
    QFile source(clip);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();

    // Writes a file into the temporary folder and returns its full path. The QFile closes on
    // leaving the lambda, so the data is on disk before an Asset opens it. EXPECT is used because
    // ASSERT can't return from a function that gives back a value.
    auto write = [&](const QString& name, const QByteArray& data) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return file.fileName();
    };
    struct Case {
        QString path;
        QString reason;  // a word the error line carries
    };
    // The bad files are written while this table is being filled, whereas missing.mov is just a
    // path that is never created. For damaged files the expected word is the file's own name,
    // which leaves the rest of the message free to change.
    const Case cases[] = {
        {dir.filePath("missing.mov"), "no such file"},
        {write("empty.mov", {}), "empty.mov"},
        {write("text.mov", "not a movie at all\n"), "text.mov"},
        // The header of this movie sits at its end: half a file has none.
        {write("truncated.mov", bytes.left(bytes.size() / 2)), "truncated.mov"},
        {dir.path(), "folder"},
        {QString(), "No media file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const auto asset = Asset::make(c.path);
        EXPECT_TRUE(asset->tracks().empty());
        EXPECT_EQ(asset->duration(), Time::zero());
        EXPECT_FALSE(asset->hasAudio());
        EXPECT_TRUE(asset->error().contains(c.reason)) << asset->error().toStdString();
        EXPECT_FALSE(asset->error().contains('\n'));
    }
}
