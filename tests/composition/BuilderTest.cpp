/*
 * Builds small projects with CustomCompositionBuilder and checks what comes out: the tracks and
 * their segments, the single drawing instruction with its layers and textures, the sound mix, the
 * refusals and the exported movie. A test makes its clips and pictures in the fixture's folder
 * first, since adding a layer reads the file, then fills a Project and calls buildComposition with
 * a silent flag and the canvas's long side. Results are read back from the builder's composition,
 * videoComposition and audioMix, mostly through instructionOf and expectSegments. Later tests
 * render frames to compare pictures, and use helper threads to see when the project's lock is
 * held. The ratio list and the folder variables are global to the process, so the fixture puts
 * them back after a test.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "BuilderFixture.h"
#include "CompositorRig.h"
#include "LumvikLib/GpuRenderingDevice.h"
#include "lumvik/composition/CustomCompositionBuilder.h"
#include "lumvik/text/TextRasteriser.h"
#include "platform/foundation/LoweredThreads.h"
#include "platform/media/Asset.h"
#include "platform/media/AssetImageGenerator.h"

namespace lumvik {
namespace {

namespace media = platform::media;
using media::Time;
using media::TimeRange;

double secondsOf(Time t) {
    return t.seconds();
}

// The reference points into the builder's video composition and keeps nothing alive, so read it
// before the next build or the builder's end.
const CustomCompositionInstruction& instructionOf(const CustomCompositionBuilder& builder) {
    const auto* instruction = dynamic_cast<const CustomCompositionInstruction*>(
        builder.videoComposition->instructions.at(0).get());
    EXPECT_NE(instruction, nullptr);
    return *instruction;
}

// (target start, target length, source start, source length) of every segment, in seconds.
std::vector<std::array<double, 4>> segmentsOf(const media::CompositionTrack& track) {
    // Both source fields of an empty segment are -1, which tells a gap from a segment that starts
    // at 0 in its source. A gap of half a second at the start reads {0, 0.5, -1, -1}.
    std::vector<std::array<double, 4>> result;
    for (const auto& s : track.segments())
        result.push_back({secondsOf(s.targetRange.start), secondsOf(s.targetRange.duration),
                          s.isEmpty() ? -1 : secondsOf(s.sourceRange.start),
                          s.isEmpty() ? -1 : secondsOf(s.sourceRange.duration)});
    return result;
}

// Compares in seconds with a small tolerance, because times pass through floating point on the
// way. The size check returns from this helper before the loop could index past the shorter list,
// but the calling test goes on after it.
void expectSegments(const media::CompositionTrack& track,
                    const std::vector<std::array<double, 4>>& expected) {
    const auto actual = segmentsOf(track);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        for (size_t j = 0; j < 4; ++j)
            EXPECT_NEAR(actual[i][j], expected[i][j], 1e-6) << "segment " << i << " field " << j;
}

class BuilderTest : public testing::BuilderFixture {};

// The short side is the long side times the ratio and keeps its fraction: 1080 at 16:9 gives 1080
// x 9 / 16 = 607.5, and 1280 at 9:16 gives a width of 720. Index 9 falls back to 9:16, the last of
// the fixture's three ratios, so 160 gives 90 x 160.
TEST_F(BuilderTest, CanvasComesFromTheRatioAtTheLongSideUnrounded) {
    makeImage("p.png");
    const struct {
        int64_t ratioIndex;
        double longSide;
        QSizeF canvas;
    } cases[] = {
        {0, 1080, {1080, 607.5}},  // landscape: long side wide
        {1, 500, {500, 500}},      // square
        {2, 1280, {720, 1280}},    // portrait: long side high
        {9, 160, {90, 160}},       // an index past the list takes the last ratio
    };
    // Projects are made anew for each case, as a build writes the canvas into the layers'
    // transInfo.
    for (const auto& c : cases) {
        auto project = Project::init();
        project->ratioIndex = c.ratioIndex;
        const auto bg = addBackground(*project, ContentType::photo, "p.png", 1);
        const auto text = addText(*project, "Hi");
        CustomCompositionBuilder builder;
        ASSERT_TRUE(builder.buildComposition(project, true, c.longSide))
            << builder.error().toStdString();
        EXPECT_EQ(builder.videoComposition->renderSize, c.canvas) << c.ratioIndex;
        EXPECT_EQ(builder.videoComposition->renderScale, 1);
        EXPECT_EQ(builder.videoComposition->frameDuration, Time::make(1, 30));
        EXPECT_EQ(builder.composition->naturalSize(), c.canvas);
        // Layers of both kinds, media and text, are fitted to the same canvas; aspectOut is its
        // width over its height, 1080 / 607.5 = 1.78 in the first case.
        EXPECT_EQ(bg->transInfo->destSize, c.canvas);
        EXPECT_EQ(text->transInfo->destSize, c.canvas);
        EXPECT_DOUBLE_EQ(text->transInfo->aspectOut, c.canvas.width() / c.canvas.height());
    }
}

// The backgrounds play one after the other, so the movie lasts 1.5 + 2 = 3.5 s, written as 35/10.
// The photo has no frames of its own in time; the blank movie's track covers the whole length
// whatever the backgrounds are.
TEST_F(BuilderTest, TheInstructionSpansTheBackgroundsAndTheBlankMovieStretchesOverThem) {
    makeImage("p.png");
    makeClip("v.mp4", 3);
    auto project = Project::init();
    addBackground(*project, ContentType::photo, "p.png", 1.5);
    addBackground(*project, ContentType::video, "v.mp4", 2);
    CustomCompositionBuilder builder;
    ASSERT_TRUE(builder.buildComposition(project, true, 64)) << builder.error().toStdString();

    EXPECT_DOUBLE_EQ(project->bgArray[1]->atTime, 1.5);  // the project's timing was laid out
    const auto& instruction = instructionOf(builder);
    EXPECT_EQ(instruction.timeRange(), (TimeRange{Time::zero(), Time::make(35, 10)}));
    EXPECT_TRUE(instruction.containsTweening());
    EXPECT_FALSE(instruction.enablePostProcessing());
    EXPECT_EQ(instruction.passthroughTrackID(), media::kInvalidTrackID);
    EXPECT_EQ(instruction.project, project);
    ASSERT_NE(instruction.textureLoader, nullptr);
    EXPECT_TRUE(builder.videoComposition->customVideoCompositorFactory);

    // The video content's track, then the blank movie's, which no item names.
    const auto required = instruction.requiredSourceTrackIDs().value();
    // Two backgrounds but only one content track: the photo is drawn from a texture and needs
    // none, so trackInfos[1], the video, owns the first ID and the blank movie the second.
    ASSERT_EQ(required.size(), 2u);
    ASSERT_EQ(instruction.trackInfos.size(), 2u);
    EXPECT_EQ(instruction.trackInfos[1]->trackID, required[0]);
    const auto blank = builder.composition->trackWithID(required[1]);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->timeRange(), (TimeRange{Time::zero(), Time::make(35, 10)}));
}

// The movie's length comes from the backgrounds alone. With none it is zero, so an overlay of 0 to
// 2 s has no time to be seen in and is dropped, while a text stays in the instruction. The timing
// track is still added but has no segments. The build counts as a success; it is the export that
// refuses such a project.
TEST_F(BuilderTest, WithoutBackgroundsOnlyTextsAndTheEmptyTimingTrackRemain) {
    makeImage("p.png");
    auto project = Project::init();
    addOverlay(*project, MediaType::overlay, ContentType::photo, "p.png", 0, 2);
    const auto text = addText(*project, "Hi");
    CustomCompositionBuilder builder;
    ASSERT_TRUE(builder.buildComposition(project, true, 64)) << builder.error().toStdString();

    const auto& instruction = instructionOf(builder);
    EXPECT_EQ(instruction.timeRange().duration, Time::zero());
    ASSERT_EQ(instruction.trackInfos.size(), 1u);
    EXPECT_EQ(instruction.trackInfos[0]->mediaInfo, text);
    ASSERT_EQ(builder.composition->tracks().size(), 1u);
    EXPECT_TRUE(builder.composition->tracks()[0]->segments().empty());
}

// A range of 1 s from 0.5 s has to fill 2.5 s: it is inserted at 0 and 1 in full, and at 2 cut to
// the half second that is left. Every repeat starts again at 0.5 in the source, not at the clip's
// beginning.
TEST_F(BuilderTest, AVideoLongerThanItsAssetRangeRepeatsItOnePieceOfSoundEach) {
    makeClip("v.mp4", 3, true);
    auto project = Project::init();
    const auto bg = addBackground(*project, ContentType::video, "v.mp4", 2.5);
    bg->contents[0]->assetStart = 0.5;
    bg->contents[0]->assetDuration = 1;
    CustomCompositionBuilder builder;
    ASSERT_TRUE(builder.buildComposition(project, false, 64)) << builder.error().toStdString();

    const auto& item = *instructionOf(builder).trackInfos.at(0);
    EXPECT_EQ(item.mediaInfo, bg);
    EXPECT_EQ(item.contentInfo, bg->contents[0]);
    EXPECT_EQ(item.targetKey, QString());
    // A video's pictures come from its track, so it has a trackID and no textureKey; photos are
    // the other way round.
    EXPECT_FALSE(item.textureKey);
    const auto video = builder.composition->trackWithID(item.trackID.value());
    ASSERT_NE(video, nullptr);
    const std::vector<std::array<double, 4>> pieces = {
        {0, 1, 0.5, 1}, {1, 1, 0.5, 1}, {2, 0.5, 0.5, 0.5}};
    expectSegments(*video, pieces);

    // Sound goes onto one track, cut exactly as the pictures are, so the two stay in step through
    // the repeats.
    const auto sounds = builder.composition->tracksWithMediaType(media::MediaType::audio);
    ASSERT_EQ(sounds.size(), 1u);
    expectSegments(*sounds[0], pieces);
    // The mix has an entry per inserted piece, three here, though all of them name the same track.
    // A content with untouched volume gets no volume settings.
    ASSERT_EQ(builder.audioMix->inputParameters.size(), 3u);
    for (const auto& entry : builder.audioMix->inputParameters) {
        EXPECT_EQ(entry.trackID, sounds[0]->trackID());
        EXPECT_TRUE(entry.volumeSettings().empty());
    }
}

// A frame lasts 1/30 s, about 0.033 s. With a range of 1 s, a duration of 2.02 leaves 0.02 s after
// two repeats, too little for a frame, while 2.05 leaves 0.05 s and gets its third piece. The
// sound is not slowed down with the picture: at 2.02 it ends at 2 and the rest is silent.
TEST_F(BuilderTest, ARepeatShorterThanAFrameIsNotStarted) {
    makeClip("v.mp4", 3, true);
    struct Case {
        const char* name;
        double duration;
        std::vector<std::array<double, 4>> pictures, sounds;
    };
    const Case cases[] = {
        // The last repeat would last 0.02 s: the one before it is slowed down to cover it.
        {"a last repeat under a frame",
         2.02,
         {{0, 1, 0, 1}, {1, 1.02, 0, 1}},
         {{0, 1, 0, 1}, {1, 1, 0, 1}}},
        {"a last repeat over a frame",
         2.05,
         {{0, 1, 0, 1}, {1, 1, 0, 1}, {2, 0.05, 0, 0.05}},
         {{0, 1, 0, 1}, {1, 1, 0, 1}, {2, 0.05, 0, 0.05}}},
        // Under a frame in all: it is all there is to show.
        {"a content under a frame", 0.02, {{0, 0.02, 0, 0.02}}, {{0, 0.02, 0, 0.02}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto project = Project::init();
        const auto bg = addBackground(*project, ContentType::video, "v.mp4", c.duration);
        bg->contents[0]->assetDuration = 1;
        CustomCompositionBuilder builder;
        ASSERT_TRUE(builder.buildComposition(project, false, 64)) << builder.error().toStdString();
        const auto video = builder.composition->trackWithID(
            instructionOf(builder).trackInfos.at(0)->trackID.value());
        ASSERT_NE(video, nullptr);
        expectSegments(*video, c.pictures);
        const auto sounds = builder.composition->tracksWithMediaType(media::MediaType::audio);
        ASSERT_EQ(sounds.size(), 1u);
        expectSegments(*sounds[0], c.sounds);
        // One mix entry per piece of sound, so the dropped repeat leaves two entries and the kept
        // one makes three.
        EXPECT_EQ(builder.audioMix->inputParameters.size(), c.sounds.size());
        // The movie's last frame shows the end of a repeat, not the clip's first picture.
        const Time lastFrame = Time::make(int64_t(std::ceil(c.duration * 30)) - 1, 30);
        // For 2.02 s there are ceil(60.6) = 61 frames, the last at 60/30 = 2 s. That is 1 s into
        // the piece stretched from 1 to 1.02 s, so the source time is about 0.98. A third repeat
        // would have given 0 here, a flash of the clip's beginning.
        const auto shown = video->sourceTimeFor(lastFrame);
        ASSERT_TRUE(shown.has_value());
        if (std::string(c.name) == "a last repeat under a frame")
            EXPECT_GT(shown->time.seconds(), 0.9);
    }
}

// The clip has 3 s of pictures but about 1 s of sound, and its first 2 s are shown twice. The
// sound must start again with the second repeat at 2 s, not run on directly after the first, so a
// gap fills the time between them. Nothing follows the last sound, as the end of a track needs no
// gap.
TEST_F(BuilderTest, ASoundShorterThanItsPictureLeavesTheRestSilent) {
    ASSERT_TRUE(
        mediaclips::runFfmpeg({"-f", "lavfi", "-i", "color=c=blue:s=32x24:r=10:d=3", "-f", "lavfi",
                               "-i", "sine=frequency=440:duration=1", "-c:v", "libx264", "-pix_fmt",
                               "yuv420p", "-c:a", "aac", file("v.mp4")}));
    auto project = Project::init();
    const auto bg = addBackground(*project, ContentType::video, "v.mp4", 4);
    bg->contents[0]->assetDuration = 2;
    CustomCompositionBuilder builder;
    ASSERT_TRUE(builder.buildComposition(project, false, 64)) << builder.error().toStdString();

    const auto sounds = builder.composition->tracksWithMediaType(media::MediaType::audio);
    ASSERT_EQ(sounds.size(), 1u);
    const auto segments = segmentsOf(*sounds[0]);
    ASSERT_EQ(segments.size(), 3u);
    // The sound's real length is taken from the built track, because an AAC encoder works in whole
    // packets and the file's sound is not exactly 1 s long.
    const double sound = segments[0][3];
    EXPECT_NEAR(sound, 1, 0.05);
    expectSegments(*sounds[0],
                   {{0, sound, 0, sound}, {sound, 2 - sound, -1, -1}, {2, sound, 0, sound}});
    // The gap gets no entry in the mix: three segments, two entries.
    EXPECT_EQ(builder.audioMix->inputParameters.size(), 2u);
}

// Repeating a range of no length could never fill the 2 s asked for. Such a content is skipped,
// with no item and no track, and the build still succeeds; 1e-12 shows that a positive length can
// be too short to count.
TEST_F(BuilderTest, AnAssetRangeWithoutLengthAddsNothing) {
    makeClip("v.mp4", 1);
    for (const double length : {0.0, -1.0, 1e-12}) {
        auto project = Project::init();
        const auto bg = addBackground(*project, ContentType::video, "v.mp4", 2);
        bg->contents[0]->assetDuration = length;
        CustomCompositionBuilder builder;
        ASSERT_TRUE(builder.buildComposition(project, false, 64)) << length;
        EXPECT_TRUE(instructionOf(builder).trackInfos.empty()) << length;
        // Only the blank movie's track is left.
        EXPECT_EQ(builder.composition->tracks().size(), 1u) << length;
    }
}

// Mute takes away the sound of its own content only, so the music stays; the silent flag takes
// away both. The expected sound tracks are 1 + 1, 0 + 1 and 0 + 0. Music asked to play for 10 s is
// cut to what the file has left after the trim, about 4 - 1 = 3 s, and is not repeated as a video
// would be.
TEST_F(BuilderTest, SoundFollowsTheSilentFlagAndMuteAndMusicKeepsItsVolume) {
    makeClip("v.mp4", 2, true);
    makeSound("m.m4a", 4);
    const struct {
        bool silent, mute;
        size_t contentSounds;
    } cases[] = {{false, false, 1}, {false, true, 0}, {true, false, 0}};
    for (const auto& c : cases) {
        auto project = Project::init();
        const auto bg = addBackground(*project, ContentType::video, "v.mp4", 1);
        bg->contents[0]->mute = c.mute;
        const auto music = project->addMusic("m.m4a");
        music->volume = 0.5;
        music->trimStart = 1;
        music->atTime = 0.25;
        music->duration = 10;  // longer than what is left after the trim: the rest plays
        CustomCompositionBuilder builder;
        ASSERT_TRUE(builder.buildComposition(project, c.silent, 64))
            << builder.error().toStdString();

        const auto sounds = builder.composition->tracksWithMediaType(media::MediaType::audio);
        const size_t musicTracks = c.silent ? 0 : 1;
        ASSERT_EQ(sounds.size(), c.contentSounds + musicTracks) << c.silent << c.mute;
        ASSERT_EQ(builder.audioMix->inputParameters.size(), c.contentSounds + musicTracks);
        // A silent build has no music track to look at.
        if (c.silent) continue;
        // Music is added after the contents' sound, so its track and its mix entry are the last
        // ones, with or without a content track before them.
        const auto& musicTrack = *sounds.back();
        ASSERT_EQ(musicTrack.segments().size(), 2u);  // the gap before its start, then the sound
        const auto& piece = musicTrack.segments()[1];
        EXPECT_NEAR(secondsOf(piece.targetRange.start), 0.25, 1e-6);
        EXPECT_NEAR(secondsOf(piece.sourceRange.start), 1, 1e-6);
        // The piece ends where the file's own sound ends, compared with the track's real range and
        // not with 4 s, since the encoded length differs a little.
        EXPECT_NEAR(secondsOf(piece.sourceRange.end()),
                    secondsOf(piece.sourceTrack->timeRange.end()), 1e-6);
        const auto& entry = builder.audioMix->inputParameters.back();
        EXPECT_EQ(entry.trackID, musicTrack.trackID());
        EXPECT_FLOAT_EQ(entry.volumeAt(Time::zero()), 0.5f);
    }
}

// Backgrounds of 6 s under an overlay visible from 0.5 s for 5 s with a mask movie.
class MaskMovieTest : public BuilderTest {
  protected:
    // Builds the project and returns the track carrying the mask movie. The pointer is borrowed
    // from the composition held by the member builder, so it stays good for the rest of the test.
    // Failures are reported with EXPECT, and null is returned when nothing was built, because the
    // fatal ASSERT forms work only in functions returning void.
    const media::CompositionTrack* buildWithMaskMovie(double movieSeconds) {
        makeImage("p.png");
        // At 40 frames a second even a movie of 0.05 s has two frames; at the default 10 a single
        // frame would already last 0.1 s.
        makeClip("mask.mp4", movieSeconds, false, 40);
        project = Project::init();
        addBackground(*project, ContentType::photo, "p.png", 6);
        const auto overlay =
            addOverlay(*project, MediaType::overlay, ContentType::photo, "p.png", 0.5, 5);
        // The mask movie is named by a filter record of the layer, and the build turns that name
        // into maskEffectTrackID on the layer's item.
        auto record = FilterInfo::initWithName("WhiteMaskFilter");
        record->maskEffect = "mask.mp4";
        overlay->filterGroup.baseArray = {record};
        EXPECT_TRUE(builder.buildComposition(project, true, 64)) << builder.error().toStdString();
        if (!builder.composition) return nullptr;
        const auto& items = instructionOf(builder).trackInfos;
        EXPECT_EQ(items.size(), 2u);
        // The overlay is drawn after the background, so its item is the last.
        const auto track = builder.composition->trackWithID(items.back()->maskEffectTrackID);
        const auto required = instructionOf(builder).requiredSourceTrackIDs().value();
        // The mask's track has to be among the tracks the instruction asks for, beside the
        // contents' and the blank movie's.
        EXPECT_NE(std::find(required.begin(), required.end(), items.back()->maskEffectTrackID),
                  required.end());
        return track.get();
    }
    ProjectPtr project;
    CustomCompositionBuilder builder;
};

// A movie of 3 s starts with its layer at 0.5 s and plays at normal speed for 2.9 s, to 3.4 s. Its
// last 0.1 s is then stretched over 5.1 - 3 = 2.1 s, up to 5.5 s, where the layer ends. The mask
// thus holds close to its final picture rather than vanishing while the layer is still visible.
TEST_F(MaskMovieTest, ItsLastTenthStretchesToTheLayersEnd) {
    const auto* track = buildWithMaskMovie(3);
    ASSERT_NE(track, nullptr);
    const double length = secondsOf(track->segments().back().sourceRange.end());
    ASSERT_NEAR(length, 3, 0.05);
    expectSegments(*track, {{0, 0.5, -1, -1},
                            {0.5, length - 0.1, 0, length - 0.1},
                            {0.4 + length, 5.1 - length, length - 0.1, 0.1}});
}

// There is no tenth of a second to split off, so the movie is put in whole at 0.5 s, neither split
// nor stretched, and the track ends with it.
TEST_F(MaskMovieTest, OneShorterThanATenthIsInsertedAsItIs) {
    const auto* track = buildWithMaskMovie(0.05);
    ASSERT_NE(track, nullptr);
    const double length = secondsOf(track->segments().back().sourceRange.duration);
    ASSERT_GT(length, 0);
    ASSERT_LT(length, 0.1);
    expectSegments(*track, {{0, 0.5, -1, -1}, {0.5, length, 0, length}});
}

// Backgrounds take numbers 1 and 2. The overlay over at -3 + 2 = -1 s and the one starting at 2 s,
// just when the movie ends, are never seen and use up no number, so the next overlay is 3 and the
// sticker 4. Texture and target keys are made from these numbers, so a gap would break the link
// between an item and its pictures.
TEST_F(BuilderTest, LayersAreNumberedOverVisibleBackgroundsThenVisibleOverlays) {
    makeImage("p.png");
    auto project = Project::init();
    addBackground(*project, ContentType::photo, "p.png", 1);
    addBackground(*project, ContentType::photo, "p.png", 1);
    addOverlay(*project, MediaType::overlay, ContentType::photo, "p.png", -3, 2);  // ends before 0
    addOverlay(*project, MediaType::overlay, ContentType::photo, "p.png", 2,
               1);  // starts at the end
    const auto overlay =
        addOverlay(*project, MediaType::overlay, ContentType::photo, "p.png", 0.5, 1);
    const auto sticker =
        addOverlay(*project, MediaType::sticker, ContentType::photo, "p.png", 0, 2);
    CustomCompositionBuilder builder;
    ASSERT_TRUE(builder.buildComposition(project, true, 64)) << builder.error().toStdString();

    const auto& instruction = instructionOf(builder);
    const TextureLoader& textures = *instruction.textureLoader;
    for (const char* name : {"1_0", "2_0", "3_0", "4_0"})
        EXPECT_NE(textures.texture(name), nullptr) << name;
    EXPECT_NE(textures.target("3"), nullptr);
    EXPECT_EQ(textures.target("4"), nullptr);  // a sticker draws straight onto the output
    EXPECT_EQ(textures.texture("5_0"), nullptr);

    ASSERT_EQ(instruction.trackInfos.size(), 4u);
    const auto& overlayItem = *instruction.trackInfos[2];
    EXPECT_EQ(overlayItem.mediaInfo, overlay);
    EXPECT_EQ(overlayItem.targetKey, QString("3"));
    EXPECT_EQ(overlayItem.textureKey, QString("3_0"));
    // A photo has a textureKey and no track, unlike a video.
    EXPECT_FALSE(overlayItem.trackID);
    const auto& stickerItem = *instruction.trackInfos[3];
    EXPECT_EQ(stickerItem.mediaInfo, sticker);
    EXPECT_EQ(stickerItem.targetKey, QString());
    EXPECT_EQ(stickerItem.textureKey, QString("4_0"));
}

// Numbers and drawing order are separate things. Numbers follow the overlay list, which makes the
// unlisted layer the fourth after the background, a and b; drawing follows layerList, with
// backgrounds below it all. A layer missing from layerList keeps its texture but gets no item.
TEST_F(BuilderTest, LayersAreDrawnInLayerListOrderAndUnlistedOnesAreLeftOut) {
    makeImage("p.png");
    auto project = Project::init();
    const auto bg = addBackground(*project, ContentType::photo, "p.png", 2);
    const auto a = addOverlay(*project, MediaType::overlay, ContentType::photo, "p.png", 0, 2);
    const auto b = addOverlay(*project, MediaType::mask, ContentType::photo, "p.png", 0, 2);
    const auto unlisted =
        addOverlay(*project, MediaType::overlay, ContentType::photo, "p.png", 0, 2);
    const auto text = addText(*project, "Hi");
    project->layerList = {text, b, a};
    CustomCompositionBuilder builder;
    ASSERT_TRUE(builder.buildComposition(project, true, 64)) << builder.error().toStdString();

    const auto& instruction = instructionOf(builder);
    std::vector<BaseInfoPtr> order;
    for (const auto& item : instruction.trackInfos) order.push_back(item->mediaInfo);
    EXPECT_EQ(order, (std::vector<BaseInfoPtr>{bg, text, b, a}));
    EXPECT_NE(instruction.textureLoader->texture("4_0"), nullptr);  // built all the same

    const auto& textItem = *instruction.trackInfos[1];
    // The same key is used twice: texture("text0") is the drawn letters, and target("text0") the
    // surface the text is composed on. The number is the text's place in textArray, not in
    // layerList.
    EXPECT_EQ(textItem.targetKey, QString("text0"));
    EXPECT_EQ(textItem.textureKey, QString("text0"));
    ASSERT_FALSE(text->contents.isEmpty());
    EXPECT_EQ(textItem.contentInfo, text->contents.first());
    EXPECT_FALSE(textItem.trackID);
    EXPECT_NE(instruction.textureLoader->texture("text0"), nullptr);
    EXPECT_NE(instruction.textureLoader->target("text0"), nullptr);
}

// The limit is read from the device, so the test holds on different graphics hardware. The text's
// own box must be wider than that limit, or nothing would have to shrink. Box, raster and target
// keep one shape, with a pixel of leeway for rounding to whole sizes.
TEST_F(BuilderTest, ALineWiderThanTheLargestTextureGetsATargetShrunkAsItsRaster) {
    makeImage("p.png");
    auto project = Project::init();
    addBackground(*project, ContentType::photo, "p.png", 2);
    const auto text = addText(*project, QString(200, QLatin1Char('W')));
    CustomCompositionBuilder builder;
    ASSERT_TRUE(builder.buildComposition(project, true, 64)) << builder.error().toStdString();

    const auto& items = instructionOf(builder).trackInfos;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->mediaInfo, text);
    const TexturePtr raster = instructionOf(builder).textureLoader->texture("text0");
    const TexturePtr target = instructionOf(builder).textureLoader->target("text0");
    ASSERT_NE(raster, nullptr);
    ASSERT_NE(target, nullptr);
    const int largest = GpuRenderingDevice::shared().device.maxTextureSize();
    EXPECT_GT(text->transInfo->contentSize.width(), largest);
    EXPECT_LE(target->width(), largest);
    // Same shape as the text's box, so its segments' windows land where they belong.
    EXPECT_NEAR(double(target->width()) / target->height(), text->transInfo->aspectIn,
                text->transInfo->aspectIn / target->height());
    EXPECT_NEAR(target->width(), raster->width(), 1);
    EXPECT_NEAR(target->height(), raster->height(), 1);
}

// A text many canvases tall has a raster of up to four canvases of pixels, and a target as large:
// the texts of a project share a bound of pixels out between them, so that one of many long texts
// is drawn coarser rather than refused for passing the build's picture budget.
TEST_F(BuilderTest, LongTextsShareTheirPixelsSoThatManyOfThemBuild) {
    makeImage("p.png");
    QStringList lines;
    for (int i = 0; i < 150; ++i) lines << QString(30, QLatin1Char('W'));
    for (const int count : {2, 20}) {
        SCOPED_TRACE(count);
        auto project = Project::init();
        addBackground(*project, ContentType::photo, "p.png", 2);
        for (int i = 0; i < count; ++i) addText(*project, lines.join('\n'));
        CustomCompositionBuilder builder;
        ASSERT_TRUE(builder.buildComposition(project, true, 2048)) << builder.error().toStdString();
        // The build sets rasterCanvas, so it can be read only afterwards.
        const QSizeF canvas = *project->textArray[0]->rasterCanvas;
        const double bound =
            std::min(4 * canvas.width() * canvas.height(), textRastersPixels / count);
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("text%1").arg(i);
            const TexturePtr raster = instructionOf(builder).textureLoader->texture(name);
            ASSERT_NE(raster, nullptr);
            // Converted before multiplying, as the product of two int sizes could overflow.
            const double pixels = double(raster->width()) * raster->height();
            // Checked from both sides: 1% above the bound allows for rounding to whole pixels, and
            // 5% below it catches a raster made coarser than its share requires.
            EXPECT_LE(pixels, bound * 1.01);
            EXPECT_GT(pixels, bound * 0.95) << "as fine as its share allows";
        }
    }
}

// A build draws its texts' rasters on threads below the GUI thread's priority, as many as there
// are CPUs: one thread for each of twenty long texts at its priority left the window a share of the
// CPUs too small to answer in time.
TEST_F(BuilderTest, TextRastersAreDrawnOnLoweredThreads) {
    makeImage("p.png");
    auto project = Project::init();
    addBackground(*project, ContentType::photo, "p.png", 2);
    for (int i = 0; i < 6; ++i) addText(*project, QStringLiteral("Text %1").arg(i));
    // The counter is for the whole process and other tests raise it too, so only the difference
    // over this build counts: six texts, six jobs. All the rasters are there when the build
    // returns, so it has waited for those threads.
    const std::size_t before = platform::foundation::loweredJobsRun();
    CustomCompositionBuilder builder;
    ASSERT_TRUE(builder.buildComposition(project, true, 256)) << builder.error().toStdString();
    EXPECT_EQ(platform::foundation::loweredJobsRun() - before, 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(instructionOf(builder).textureLoader->texture(QStringLiteral("text%1").arg(i)),
                  nullptr);
}

// Renders the frame at exactly the given time: with both tolerances at zero the generator may not
// return a neighbouring frame, which would spoil comparisons made in the middle of an animation.
// The result is a null image if rendering failed.
QImage frameOf(const CustomCompositionBuilder& builder, double seconds) {
    media::AssetImageGenerator generator(builder.composition, builder.videoComposition);
    generator.requestedTimeToleranceBefore = Time::zero();
    generator.requestedTimeToleranceAfter = Time::zero();
    return generator.imageAt(Time::withSeconds(seconds, 600)).convertToFormat(QImage::Format_ARGB32);
}

// The pixels of a red frame that a white letter covers at least a quarter.
int lettered(const QImage& frame) {
    // Pure red has a green value of 0 and white one of 255, so green measures how much of a pixel
    // a letter covers; 64 of 255 is a quarter.
    int count = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) count += qGreen(frame.pixel(x, y)) >= 64;
    return count;
}

// The mean difference of the channels of two pictures of one size.
double meanDifference(const QImage& a, const QImage& b) {
    // The result runs from 0 for equal pictures to 255. If one channel differs by 30 in every
    // pixel, the mean is 10. The second picture is read at the first one's coordinates, so their
    // sizes have to match.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// A text many canvases tall has a raster and target of only the rows that can come into view,
// and its frames are those its whole box's raster gives: at rest, with its letters flying in, and
// moved or growing so that other rows show.
TEST_F(BuilderTest, ALongTextShowsAsFromItsWholeRaster) {
    makeImage("p.png");
    QStringList lines;
    for (int i = 0; i < 150; ++i) lines << QStringLiteral("Row %1 of a long text").arg(i);
    // The times go with the one-second fade set below: at 1.5 s it is over and the text rests,
    // while at 0.4 and 0.5 s it is still running and the offsets have an effect.
    const struct {
        const char* name;
        std::function<void(TextInfo&)> set;
        double seconds;
    } cases[] = {
        {"at rest", [](TextInfo&) {}, 1.5},
        {"letters flying in",
         [](TextInfo& text) {
             text.filterGroup.baseArray.first()->offsetX = 0.4;
             text.filterGroup.baseArray.first()->offsetY = -0.3;
         },
         0.4},
        {"moved down", [](TextInfo& text) { text.transInfo->posY = -1.6; }, 1.5},
        {"moving", [](TextInfo& text) { text.transInfo->offsetPosY = 1.5; }, 0.5},
        {"growing", [](TextInfo& text) { text.transInfo->offsetScale = 0.3; }, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QImage> frames;
        std::vector<TextInfo::RasterRows> rows;
        std::vector<int> rasterHeights;
        // The cropped build comes first, so index 0 in the three lists is the cropped text and
        // index 1 the whole one that serves as the reference.
        for (const bool crops : {true, false}) {
            auto project = Project::init();
            addBackground(*project, ContentType::photo, "p.png", 2);
            const TextInfoPtr text = addText(*project, lines.join('\n'));
            auto record = FilterInfo::initWithName("TextSimpleFade");
            record->duration = 1;
            record->offsetTime = 0;
            // The record has to be in place before c.set runs, because the flying case changes the
            // first record of baseArray.
            text->filterGroup.baseArray = {record};
            text->setLineHeight(0.12);
            c.set(*text);
            // Must be set before the build, which decides then which rows to draw and leaves the
            // answer in rasterRows.
            text->cropsRaster = crops;
            CustomCompositionBuilder builder;
            ASSERT_TRUE(builder.buildComposition(project, true, 256))
                << builder.error().toStdString();
            frames.push_back(frameOf(builder, c.seconds));
            rows.push_back(text->rasterRows);
            const TexturePtr raster = instructionOf(builder).textureLoader->texture("text0");
            ASSERT_NE(raster, nullptr);
            rasterHeights.push_back(raster->height());
        }
        ASSERT_FALSE(frames[0].isNull());
        // Makes sure that cropping took place, or the comparison below would be of two equal
        // builds. The whole text keeps the default RasterRows, and its raster is over a tenth
        // taller than the cropped one.
        EXPECT_LT(rows[0].height, 0.9) << "rows that cannot show are left out";
        EXPECT_LT(rasterHeights[0], rasterHeights[1] * 0.9);
        EXPECT_EQ(rows[1], TextInfo::RasterRows{});
        // The same letters in the same places: the two targets' pixels lie a fraction of a pixel
        // apart, which moves the letters' antialiased edges a little, and no more.
        const int letters = lettered(frames[1]);
        // At least 1% of the frame must be letters, 368 pixels of 256 x 144; two frames without
        // any text would otherwise agree perfectly.
        EXPECT_GT(letters, frames[1].width() * frames[1].height() / 100) << "the text shows";
        // Three measures that fail differently: the count finds missing or extra letters, the mean
        // finds text that has shifted, and the largest difference finds a single wrong spot that
        // the mean would hide.
        EXPECT_NEAR(lettered(frames[0]), letters, letters * 0.03);
        EXPECT_LE(meanDifference(frames[0], frames[1]), 1.0);
        EXPECT_LE(compositortest::largestDifference(frames[0], frames[1]), 48);
    }
}

// The texture's key is the mask's file name, so layers naming the same file find the same texture.
// A mask file that does not exist leaves its layer without a key but does not fail the build.
TEST_F(BuilderTest, LayersSharingAMaskImageShareItsTexture) {
    makeImage("p.png");
    makeImage("m.png", Qt::white);
    auto project = Project::init();
    addBackground(*project, ContentType::photo, "p.png", 2);
    const QString masks[] = {"m.png", "m.png", "missing.png"};
    for (const QString& mask : masks) {
        const auto overlay =
            addOverlay(*project, MediaType::overlay, ContentType::photo, "p.png", 0, 2);
        auto plain = FilterInfo::initWithName("NormalFilter");
        auto masked = FilterInfo::initWithName("WhiteMaskFilter");
        masked->maskFrame = mask;
        // The plain record stands first and names no mask, so the search has to go on past it.
        overlay->filterGroup.baseArray = {plain, masked};  // the first record naming a mask
    }
    CustomCompositionBuilder builder;
    ASSERT_TRUE(builder.buildComposition(project, true, 64)) << builder.error().toStdString();

    const auto& items = instructionOf(builder).trackInfos;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1]->maskFrameKey, QString("m.png"));
    EXPECT_EQ(items[2]->maskFrameKey, QString("m.png"));
    EXPECT_FALSE(items[3]->maskFrameKey);
    // Zero stands for no mask movie: these layers have a still picture as their mask.
    EXPECT_EQ(items[1]->maskEffectTrackID, 0);
    EXPECT_NE(instructionOf(builder).textureLoader->texture("m.png"), nullptr);
}

// Follows one builder through a good build, a failed one and another good one, and then checks
// that exportProject and a new builder fail in the same way.
TEST_F(BuilderTest, AFailedInsertionFailsTheBuildAndLeavesNothingToShow) {
    makeClip("v.mp4", 3, true);
    auto project = Project::init();
    const auto bg = addBackground(*project, ContentType::video, "v.mp4", 2);
    CustomCompositionBuilder builder;
    EXPECT_EQ(builder.makeExportSession(), nullptr);  // nothing built yet
    ASSERT_TRUE(builder.buildComposition(project, false, 64)) << builder.error().toStdString();
    // These copies share ownership of the first results. They show later that a failed build lets
    // go of the objects but does not empty them for whoever still holds them.
    const auto composition = builder.composition;
    const auto videoComposition = builder.videoComposition;
    const auto audioMix = builder.audioMix;

    // A used stretch well past the clip's end cannot be inserted.
    bg->contents[0]->assetStart = 2.5;
    // From 2.5 s for 2 s would end at 4.5 s in a clip of 3 s.
    bg->contents[0]->assetDuration = 2;
    EXPECT_FALSE(builder.buildComposition(project, false, 64));
    EXPECT_TRUE(builder.error().contains("v.mp4")) << builder.error().toStdString();
    // A caller that overlooks the failure has nothing of the earlier build to show as if it
    // were this project; what it held before lives on only where it was taken.
    EXPECT_EQ(builder.composition, nullptr);
    EXPECT_EQ(builder.videoComposition, nullptr);
    EXPECT_EQ(builder.audioMix, nullptr);
    EXPECT_EQ(builder.makeExportSession(), nullptr);
    EXPECT_FALSE(composition->tracks().empty());
    EXPECT_FALSE(videoComposition->instructions.empty());
    EXPECT_FALSE(audioMix->inputParameters.empty());

    QString error;
    const QString out = file("out.mov");
    // exportProject builds the project itself, passes the build's reason on through the error
    // argument, and leaves no file behind.
    EXPECT_EQ(exportProject(project, 64, false, out, {}, &error),
              media::AssetExportSession::Status::failed);
    EXPECT_TRUE(error.contains("v.mp4")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(out));

    // A builder that never succeeded ends up in the same state as one whose earlier results were
    // dropped.
    CustomCompositionBuilder fresh;
    EXPECT_FALSE(fresh.buildComposition(project, false, 64));
    EXPECT_EQ(fresh.composition, nullptr);
    EXPECT_EQ(fresh.videoComposition, nullptr);
    EXPECT_EQ(fresh.audioMix, nullptr);

    // The next good build fills them again.
    bg->contents[0]->assetStart = 0;
    bg->contents[0]->assetDuration = 1;
    ASSERT_TRUE(builder.buildComposition(project, false, 64)) << builder.error().toStdString();
    EXPECT_NE(builder.composition, nullptr);
    EXPECT_NE(builder.makeExportSession(), nullptr);
}

// Input is refused before anything is built from it. Not-a-number is tried along with zero and
// negative values because it compares false with everything, so a plain check for too small a
// value would let it through.
TEST_F(BuilderTest, UnusableInputIsRefusedWithAReason) {
    makeImage("p.png");
    auto project = Project::init();
    addBackground(*project, ContentType::photo, "p.png", 1);
    CustomCompositionBuilder builder;
    EXPECT_FALSE(builder.buildComposition(nullptr, false, 64));
    EXPECT_FALSE(builder.error().isEmpty());
    for (const double side : {0.0, -5.0, std::nan("")})
        EXPECT_FALSE(builder.buildComposition(project, false, side)) << side;
    for (const double length : {-1.0, 1e12, std::nan("")}) {
        project->bgArray[0]->duration = length;
        EXPECT_FALSE(builder.buildComposition(project, false, 64)) << length;
    }
    // Made valid again, so that the refusals below can only come from the ratios.
    project->bgArray[0]->duration = 1;
    // A ratio of 0 to 0 gives no shape for the canvas, and an empty list has no last ratio to fall
    // back on. The fixture restores the real list in TearDown.
    SharedManager::shared().ratio.ratioArray = {{"broken", 0, 0}};
    EXPECT_FALSE(builder.buildComposition(project, false, 64));
    SharedManager::shared().ratio.ratioArray.clear();
    EXPECT_FALSE(builder.buildComposition(project, false, 64));
    EXPECT_EQ(builder.composition, nullptr);
}

// A layer that looks, while the build fits it to the canvas, whether another thread could take
// the project's lock.
class LockProbe : public MediaInfo {
  public:
    explicit LockProbe(ProjectMutex& mutex) : mutex_(mutex) {}
    void prepareTransform(double width, double height) override {
        // Asked from a thread of its own, since try_lock on the thread that holds a mutex gives no
        // dependable answer. Joining at once means the answer is in before the build goes on, and
        // a lock that was taken is given straight back.
        std::thread([this] {
            const bool taken = mutex_.try_lock();
            if (taken) mutex_.unlock();
            lockedElsewhere = !taken;
        }).join();
        // The layer is still fitted as usual, so the rest of the build works with it like any
        // other background.
        MediaInfo::prepareTransform(width, height);
    }
    // Starts as false, so the test also fails if the build never calls prepareTransform.
    std::atomic<bool> lockedElsewhere{false};

  private:
    // Borrowed from the project, which has to outlive the calls to prepareTransform.
    ProjectMutex& mutex_;
};

// The probe is made directly and filled in by hand, as initWithDictionary would give a plain
// MediaInfo without the override.
TEST_F(BuilderTest, TheBuildHoldsTheProjectsLock) {
    makeImage("p.png");
    auto project = Project::init();
    auto probe = std::make_shared<LockProbe>(project->mutex());
    probe->mediaType = MediaType::bg;
    probe->setContent(ContentType::photo, "p.png");
    probe->duration = 1;
    project->bgArray.append(probe);
    CustomCompositionBuilder builder;
    ASSERT_TRUE(builder.buildComposition(project, true, 64)) << builder.error().toStdString();
    EXPECT_TRUE(probe->lockedElsewhere);
}

// A project of one background and a neon text: each letter's segment asks neonStagger for its
// place in the flicker, on the thread that draws the text.
ProjectPtr neonTextProject(const QString& words) {
    auto project = Project::init();
    auto background = MediaInfo::initWithDictionary({});
    background->mediaType = MediaType::bg;
    // The picture is only named here; the calling test makes p.png before it builds.
    background->setContent(ContentType::photo, "p.png");
    background->duration = 1;
    project->bgArray.append(background);
    auto text = TextInfo::initWithDictionary({});
    text->text = words;
    text->filterGroup.fromDictionaries(
        {QVariantMap{{"filter", "TextNeonFilter"}, {"offsetTime", "0.1"}}});
    project->textArray.append(text);
    // The text was put into textArray alone, and only layers in layerList are drawn, so the list
    // is made again from the arrays.
    project->rebuildLayerList();
    return project;
}

// The counterpart of the lock test above: fitting the layers happens under the lock, drawing the
// letters does not.
TEST_F(BuilderTest, TextsAreDrawnWithoutHoldingTheProjectsLock) {
    // A long text takes seconds to draw: an edit on another thread meanwhile must not wait.
    makeImage("p.png");
    const ProjectPtr project = neonTextProject("ab");
    std::atomic<int> drawn{0}, lockFree{0};
    // Runs once per letter drawn, so "ab" gives two calls. The count of calls is checked beside
    // the count of free locks, to show that the callback ran at all.
    project->textArray.first()->neonStagger = [&] {
        std::thread([&] {
            // Returning here leaves lockFree behind drawn, and the test fails on the difference.
            if (!project->mutex().try_lock()) return;
            project->mutex().unlock();
            ++lockFree;
        }).join();
        ++drawn;
        return 0;
    };
    CustomCompositionBuilder builder;
    ASSERT_TRUE(builder.buildComposition(project, true, 64)) << builder.error().toStdString();
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(lockFree, 2);
}

// Edits the text from the drawing's own callback, taking the project's lock on another thread as
// an editor would. The build may not return segments of the old words: "ab" would leave two, the
// last edit "abcde" gives five.
TEST_F(BuilderTest, ATextEditedWhileItIsDrawnIsBuiltAsItIsAfterTheEdit) {
    // The text is drawn again after the edit, and that drawing too leaves the lock free: an
    // edit on the GUI thread never waits for a text being drawn, even one edited meanwhile.
    makeImage("p.png");
    const ProjectPtr project = neonTextProject("ab");
    const TextInfoPtr text = project->textArray.first();
    std::atomic<int> edits{0}, drawnLocked{0};
    text->neonStagger = [&] {
        std::thread([&] {
            if (!project->mutex().try_lock()) {
                // Counted rather than waited for: a blocking lock here would hang the test if the
                // drawing held the mutex, as the drawing thread is waiting in join.
                ++drawnLocked;
                return;
            }
            // Edited twice, in the first drawing and in the one after it.
            if (edits < 2) text->text = edits++ ? QStringLiteral("abcde") : QStringLiteral("abcd");
            project->mutex().unlock();
        }).join();
        return 0;
    };
    CustomCompositionBuilder builder;
    ASSERT_TRUE(builder.buildComposition(project, true, 64)) << builder.error().toStdString();
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(drawnLocked, 0) << "no drawing under the project's lock";
    EXPECT_EQ(text->contents.size(), 5) << "a segment per letter of the last words";
    // The raster drawn after the edit is kept: the next build draws nothing.
    const auto segments = text->contents;
    // Drawing anew would make new segments; an equal list means the build kept the ones it had.
    ASSERT_TRUE(builder.buildComposition(project, true, 64)) << builder.error().toStdString();
    EXPECT_EQ(text->contents, segments);
}

TEST_F(BuilderTest, ExportProjectWritesTheMovie) {
    makeImage("p.png", Qt::green);
    auto project = Project::init();
    addBackground(*project, ContentType::photo, "p.png", 0.5);
    const QString out = file("out.mov");
    QFile::copy(file("p.png"), out);  // an old file in the way is replaced
    // Starts below any real progress, so a callback that never ran cannot pass for one that
    // reported 0.
    float lastProgress = -1;
    QString error;
    EXPECT_EQ(exportProject(
                  project, 64, true, out, [&](float p) { lastProgress = p; }, &error),
              media::AssetExportSession::Status::completed)
        << error.toStdString();
    // The last report is exactly 1, so a progress display ends full.
    EXPECT_EQ(lastProgress, 1);
    const auto movie = media::Asset::make(out);
    ASSERT_TRUE(movie->error().isEmpty()) << movie->error().toStdString();
    const auto videos = movie->tracksWithMediaType(media::MediaType::video);
    ASSERT_EQ(videos.size(), 1u);
    // A long side of 64 at 16:9 gives 64 x 9 / 16 = 36. The export was silent, so the file must
    // have no sound track at all, not one of silence.
    EXPECT_EQ(videos[0]->naturalSize, QSizeF(64, 36));
    EXPECT_FALSE(movie->hasAudio());
}

// Building a project of texts alone succeeds with a length of zero, so the export has to refuse it
// itself, and does so without leaving a file.
TEST_F(BuilderTest, ExportingAProjectWithoutBackgroundsFailsWithAReason) {
    auto project = Project::init();
    addText(*project, "Hi");
    const QString out = file("empty.mov");
    QString error;
    EXPECT_EQ(exportProject(project, 64, true, out, {}, &error),
              media::AssetExportSession::Status::failed);
    EXPECT_TRUE(error.contains("empty")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
}  // namespace lumvik
