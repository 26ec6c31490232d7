/*
 * Makes small clips in a temporary folder, exports them through AssetExportSession and judges each
 * result by its status and error text and by the written movie itself: its probed streams, sampled
 * pixels and measured loudness. A test configures a session, starts it and blocks until its
 * completion arrives, mostly through one shared helper that also samples progress. Sources and
 * exports live in separate folders, so a listing of the export folder shows whatever a failed or
 * cancelled run left behind. Later tests patch file headers, cut files in half or plug in a
 * throwing compositor to reach the failure paths.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <thread>

#include "ExportTestSupport.h"
#include "platform/media/AssetExportSession.h"
#include "platform/media/PassthroughCompositor.h"

using namespace platform::media;

namespace {

using Status = AssetExportSession::Status;

// Runs the export and waits for its completion; counts completions and records progress.
struct ExportRun {
    // Read after the grace period at the end of the wait, so a second completion arriving shortly
    // after the first is counted too.
    int completions = 0;
    // In sampling order: the first value is taken before the export starts and the last after it
    // has completed, which lets tests check front(), back() and that the values never fall.
    std::vector<float> progress;
};
// The session must be fully configured by the caller. There is no time limit: the call returns
// only once the completion has run, so it relies on failed and cancelled exports completing as
// well.
ExportRun exportAndWait(AssetExportSession& session) {
    ExportRun run;
    // Atomic because the completion may run on another thread while this one is polling.
    std::atomic<int> completions{0};
    std::promise<void> done;
    run.progress.push_back(session.progress());
    session.exportAsynchronously([&] {
        // Only the first completion fulfils the promise; a second set_value would throw
        // std::future_error inside the callback, where it would hide the very thing being counted.
        if (completions++ == 0) done.set_value();
    });
    std::future<void> finished = done.get_future();
    // Each pass waits up to 2 ms for the end, then takes a sample, so a short export may yield
    // just a few values and a long one many equal ones.
    while (finished.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
        run.progress.push_back(session.progress());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a second completion would show
    run.progress.push_back(session.progress());
    run.completions = completions;
    return run;
}

// A composition of the clip's video and sound, the sound at volume (no mix at all for 1).
struct Edit {
    std::shared_ptr<MutableComposition> composition = std::make_shared<MutableComposition>();
    // Stays null when the volume is 1 or the clip has no sound, and is then handed to the session
    // as it is.
    std::shared_ptr<AudioMix> mix;
};
// Places the whole of each source track at time zero of a new composition track of the same media
// type. A new mix is started for each audio track, so a volume other than 1 is meant for clips
// with a single sound track.
Edit editOf(const AssetPtr& asset, float volume) {
    Edit edit;
    for (const AssetTrackPtr& source : asset->tracks()) {
        auto track = edit.composition->addMutableTrack(source->mediaType);
        // EXPECT and not ASSERT, since the fatal macros can only be used in functions that return
        // void.
        EXPECT_TRUE(track->insertTimeRange(source->timeRange, source, Time::zero()));
        // Copied by hand so that a clip stored turned on its side is shown the same way from the
        // composition as from its asset.
        track->setPreferredTransform(source->preferredTransform);
        if (source->mediaType == MediaType::audio && volume != 1) {
            edit.mix = std::make_shared<AudioMix>();
            // The parameters are tied to the ID of the composition's track, not the source's,
            // because it is the composition that gets exported with this mix.
            edit.mix->inputParameters.emplace_back(track->trackID());
            edit.mix->inputParameters.back().setVolume(volume, Time::zero());
        }
    }
    return edit;
}

// GoogleTest builds a new fixture for each test, so each one has its own temporary folder, and
// names such as clip.mp4 can be reused without clashing. Sources go to the top of the folder and
// exports to "out".
class AssetExportSessionTest : public ::testing::Test {
  protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs without its export
    // folder.
    void SetUp() override { ASSERT_TRUE(QDir(dir.path()).mkdir("out")); }
    QString source(const QString& name) const { return dir.filePath(name); }
    QString output(const QString& name) const { return dir.filePath("out/" + name); }
    QStringList outputs() const { return exporttest::filesIn(dir.filePath("out")); }

    // Owns the files: its destructor removes the folder with the sources and exports in it.
    QTemporaryDir dir;
};

}  // namespace

// Exports the same clip twice, at full and at half volume. The first pass has no mix and the
// second has one, so both ways of handling sound are covered by the same checks.
TEST_F(AssetExportSessionTest, ExportsTheFramesSizeCodecsAndSoundLevelAsked) {
    ASSERT_TRUE(exporttest::makeVideoClip(source("clip.mp4"), 96, 64, 1.0, 441, 0.5));
    const AssetPtr asset = Asset::make(source("clip.mp4"));
    ASSERT_TRUE(asset->hasVideo() && asset->hasAudio()) << asset->error().toStdString();

    double levels[2] = {};
    const float volumes[2] = {1.0f, 0.5f};
    for (int i = 0; i < 2; ++i) {
        const Edit edit = editOf(asset, volumes[i]);
        AssetExportSession session(edit.composition, ExportPreset::highestQuality);
        session.outputURL = output(QStringLiteral("movie%1.mov").arg(i));
        session.outputFileType = FileType::quickTimeMovie;
        session.videoComposition = makePassthroughVideoComposition(*edit.composition);
        session.audioMix = edit.mix;
        const ExportRun run = exportAndWait(session);
        ASSERT_EQ(session.status(), Status::completed) << session.error().toStdString();
        EXPECT_EQ(run.completions, 1);
        EXPECT_TRUE(session.error().isEmpty());
        EXPECT_EQ(run.progress.front(), 0.0f);
        EXPECT_EQ(run.progress.back(), 1.0f);
        // Equal neighbours are allowed, as polling often sees the same value twice; only a step
        // backwards fails.
        EXPECT_TRUE(std::is_sorted(run.progress.begin(), run.progress.end()));

        const auto facts = exporttest::probe(session.outputURL);
        ASSERT_TRUE(facts && facts->video && facts->audio);
        EXPECT_EQ(facts->video->codec, "h264");
        EXPECT_EQ(facts->video->pixelFormat, "yuv420p");
        EXPECT_EQ(facts->video->colorSpace, "bt709");
        EXPECT_EQ(facts->video->width, 96);
        EXPECT_EQ(facts->video->height, 64);
        EXPECT_EQ(facts->video->frames, 30);
        // The picture's length is held to 2 ms but the sound's to 30 ms, because AAC is coded in
        // blocks of 1024 samples, about 23 ms at 44.1 kHz, and cannot end just anywhere.
        EXPECT_NEAR(facts->video->duration, 1.0, 0.002);
        EXPECT_EQ(facts->audio->codec, "aac");
        EXPECT_EQ(facts->audio->channels, 2);
        EXPECT_NEAR(facts->audio->duration, 1.0, 0.03);
        levels[i] = exporttest::soundLevel(session.outputURL, 0.1, 0.9);
    }
    // A sine of amplitude 0.5 has an RMS level of 0.5 / √2, about 0.354. The second export is
    // compared with the first and not with a constant, so the ratio of 0.5 shows the effect of the
    // mix alone.
    EXPECT_NEAR(levels[0], 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(levels[1] / levels[0], 0.5, 0.01);
    // The exact list also proves that the exporter leaves no temporary files beside the finished
    // movies.
    EXPECT_EQ(outputs(), (QStringList{"movie0.mov", "movie1.mov"}));
}

TEST_F(AssetExportSessionTest, PresetsKeepOrFitTheSizeAndMakeItEven) {
    // A portrait phone clip: coded 160 × 96 (green, a red square at the top left), shown upright
    // as 96 × 160.
    ASSERT_TRUE(exporttest::makeClip(
        source("landscape.mp4"),
        {"-f", "lavfi", "-i",
         "color=c=green:s=160x96:r=30:d=0.1,drawbox=x=0:y=0:w=40:h=40:color=red:t=fill", "-c:v",
         "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"}));
    // Stream copy leaves the coded pixels alone and only adds the rotation tag, so the exporter
    // has to apply the turn itself for the result to be upright.
    ASSERT_TRUE(exporttest::makeClip(
        source("portrait.mov"),
        {"-i", source("landscape.mp4"), "-c", "copy", "-metadata:s:v:0", "rotate=270"}));
    // An odd-sized source (PNG frames allow it).
    ASSERT_TRUE(exporttest::makeClip(
        source("odd.mov"),
        {"-f", "lavfi", "-i", "testsrc2=size=97x61:rate=30:duration=0.1", "-c:v", "png"}));
    // Odd sizes lose a pixel: 97 × 61 gives 96 × 60, and a render size of 75 × 101 gives 74 × 100.
    // Larger clips are scaled to fit: 2880 × 1620 by 2/3 gives 1920 × 1080. The box turns with a
    // tall picture: 1080 × 2400 is scaled by 1920 / 2400 = 0.8 to 864 × 1920, where an unturned
    // box would give 486 × 1080. A clip that already fits, such as 320 × 240, is not enlarged.
    struct Case {
        QString name;
        int width, height;  // of a clip to make; 0 for one made above
        QString preset;
        int expectedWidth, expectedHeight;
        QSizeF renderSize;  // a video composition drawing at this size, when given
    } cases[] = {
        {"odd.mov", 0, 0, ExportPreset::highestQuality, 96, 60, {}},
        {"odd.mov", 0, 0, ExportPreset::highestQuality, 74, 100, {75, 101}},
        {"big.mp4", 2880, 1620, ExportPreset::preset1920x1080, 1920, 1080, {}},
        {"tall.mp4", 1080, 2400, ExportPreset::preset1920x1080, 864, 1920, {}},
        {"small.mp4", 320, 240, ExportPreset::preset1920x1080, 320, 240, {}},
        {"portrait.mov", 0, 0, ExportPreset::preset1920x1080, 96, 160, {}},
    };
    for (const Case& c : cases) {
        if (c.width > 0) {
            ASSERT_TRUE(exporttest::makeVideoClip(source(c.name), c.width, c.height, 0.1));
        }
        // Straight from the asset (no video composition: the first video track as it is shown), or
        // through a video composition of the given size.
        const AssetPtr asset = Asset::make(source(c.name));
        const Edit edit = editOf(asset, 1);
        // The asset goes in directly unless a render size is given; the composition from editOf is
        // needed only for the second form, where the video composition refers to its tracks.
        auto made = c.renderSize.isEmpty()
                        ? std::make_unique<AssetExportSession>(asset, c.preset)
                        : std::make_unique<AssetExportSession>(edit.composition, c.preset);
        AssetExportSession& session = *made;
        if (!c.renderSize.isEmpty())
            session.videoComposition =
                makePassthroughVideoComposition(*edit.composition, c.renderSize);
        // The expected width is part of the name because odd.mov is exported twice, at 96 and at
        // 74, and a session refuses an output that already exists.
        session.outputURL = output(QStringLiteral("%1-%2.mov").arg(c.name).arg(c.expectedWidth));
        session.outputFileType = FileType::quickTimeMovie;
        exportAndWait(session);
        ASSERT_EQ(session.status(), Status::completed)
            << c.name.toStdString() << ": " << session.error().toStdString();
        const auto facts = exporttest::probe(session.outputURL);
        ASSERT_TRUE(facts && facts->video) << c.name.toStdString();
        EXPECT_EQ(facts->video->width, c.expectedWidth) << c.name.toStdString();
        EXPECT_EQ(facts->video->height, c.expectedHeight) << c.name.toStdString();
        // The sources last 0.1 s at 30 frames a second, hence 3 frames. They are made without
        // sound, so an audio stream in the result would have been invented by the export.
        EXPECT_EQ(facts->video->frames, 3) << c.name.toStdString();
        EXPECT_FALSE(facts->audio) << c.name.toStdString();
    }
    // Upright: turned a quarter clockwise, the red square is at the top right.
    const QColor topRight = exporttest::pixelAt(output("portrait.mov-96.mov"), 0, 86, 10);
    const QColor topLeft = exporttest::pixelAt(output("portrait.mov-96.mov"), 0, 10, 10);
    EXPECT_GT(topRight.red(), 200);
    EXPECT_LT(topRight.green(), 60);
    EXPECT_LT(topLeft.red(), 60);
    // The limit is lower than for red because FFmpeg's "green" is 0, 128, 0 and not full green.
    EXPECT_GT(topLeft.green(), 100);
}

TEST_F(AssetExportSessionTest, AMovieStraightFromItsAssetKeepsItsPicturesAndColours) {
    // Frames that go to the encoder as decoded keep their colours and their colours' tags; a
    // full-range source comes out in video range with the same colours; where the sound outlasts
    // the picture, the movie shows black, as the compositor draws it.
    const QStringList grey = {"-f", "lavfi", "-i", "color=c=0x50a0f0:s=64x48:r=30:d=1"};
    struct Case {
        QString name;
        QStringList arguments;           // to make it
        QString colorSpace, colorRange;  // as ffprobe names them; untagged: none
        double seconds;
    } cases[] = {
        {"plain.mp4", grey + QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p"}, "", "", 1.0},
        {"tagged.mp4",
         grey + QStringList{"-c:v", "libx264", "-pix_fmt", "yuv420p", "-colorspace", "bt709",
                            "-color_primaries", "bt709", "-color_trc", "bt709"},
         "bt709", "tv", 1.0},
        {"full.mp4", grey + QStringList{"-c:v", "libx264", "-pix_fmt", "yuvj420p"}, "", "", 1.0},
        {"long-sound.mp4",
         grey + QStringList{"-f", "lavfi", "-i", "sine=frequency=441:duration=1.5", "-c:v",
                            "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac"},
         "", "", 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_TRUE(exporttest::makeClip(source(c.name), c.arguments));
        AssetExportSession session(Asset::make(source(c.name)), ExportPreset::preset1920x1080);
        session.outputURL = output(c.name + ".mov");
        exportAndWait(session);
        ASSERT_EQ(session.status(), Status::completed) << session.error().toStdString();
        const auto facts = exporttest::probe(session.outputURL);
        ASSERT_TRUE(facts && facts->video);
        EXPECT_EQ(facts->video->pixelFormat, "yuv420p");
        EXPECT_EQ(facts->video->colorSpace, c.colorSpace);
        EXPECT_EQ(facts->video->colorRange, c.colorRange);
        EXPECT_EQ(facts->video->width, 64);
        // With the longer sound the movie has lround(1.5 × 30) = 45 frames, although the picture
        // supplies only 30 of them; the other 15 must be filled in.
        EXPECT_EQ(facts->video->frames, int(std::lround(c.seconds * 30)));
        // The flat colour 0x50a0f0 has three different channels (80, 160, 240), so a swapped
        // channel, a wrong matrix or a wrong range would shift at least one. Comparing with the
        // decoded source, not the nominal colour, leaves out the loss of making the clip; 4 steps
        // allow for the second encoding.
        const QColor before = exporttest::pixelAt(source(c.name), 0.5, 32, 24);
        const QColor after = exporttest::pixelAt(session.outputURL, 0.5, 32, 24);
        EXPECT_NEAR(after.red(), before.red(), 4);
        EXPECT_NEAR(after.green(), before.green(), 4);
        EXPECT_NEAR(after.blue(), before.blue(), 4);
        if (c.seconds > 1) {
            // 1.3 s lies after the picture's end at 1.0 s and before the sound's at 1.5 s. The sum
            // of the channels leaves room for slight coding noise in black.
            const QColor tail = exporttest::pixelAt(session.outputURL, 1.3, 32, 24);
            EXPECT_LT(tail.red() + tail.green() + tail.blue(), 12);
        }
    }
}

TEST_F(AssetExportSessionTest, ExportsSoundAloneAsM4a) {
    ASSERT_TRUE(exporttest::makeToneClip(source("tone.m4a"), 1.0, 441, 0.5));
    ASSERT_TRUE(exporttest::makeVideoClip(source("clip.mp4"), 64, 48, 2.0, 441, 0.25));

    // A composition of the tone's sound tracks only, as the sound extraction builds it.
    const AssetPtr tone = Asset::make(source("tone.m4a"));
    auto composition = std::make_shared<MutableComposition>();
    // Inserted at the track's own start and not at zero, so an offset at the beginning of the
    // sound is kept.
    for (const AssetTrackPtr& track : tone->tracksWithMediaType(MediaType::audio))
        ASSERT_TRUE(composition->addMutableTrack(MediaType::audio)
                        ->insertTimeRange(track->timeRange, track, track->timeRange.start));
    auto fromComposition = AssetExportSession::make(composition, ExportPreset::appleM4A);
    ASSERT_TRUE(fromComposition);
    fromComposition->outputURL = output("tone.m4a");
    fromComposition->outputFileType = FileType::appleM4A;

    // A movie asset straight to M4A, over a part of its length.
    auto fromMovie =
        AssetExportSession::make(Asset::make(source("clip.mp4")), ExportPreset::appleM4A);
    ASSERT_TRUE(fromMovie);
    fromMovie->outputURL = output("clip.m4a");
    fromMovie->outputFileType = FileType::appleM4A;
    // A start and a duration: from 0.5 s to 1.5 s of a 2 s clip. The expected length of 1.0 s
    // would fail if the range were ignored.
    fromMovie->timeRange = TimeRange{Time::make(1, 2), Time::make(1, 1)};

    // The pointers are borrowed; the two sessions above own the objects and outlive the loop. The
    // tones differ in amplitude, 0.5 against 0.25, so the expected levels are about 0.354 and
    // 0.177.
    struct Case {
        AssetExportSession* session;
        double duration, level;
    } cases[] = {{fromComposition.get(), 1.0, 0.5}, {fromMovie.get(), 1.0, 0.25}};
    for (const Case& c : cases) {
        const ExportRun run = exportAndWait(*c.session);
        ASSERT_EQ(c.session->status(), Status::completed) << c.session->error().toStdString();
        EXPECT_EQ(run.progress.back(), 1.0f);
        const auto facts = exporttest::probe(c.session->outputURL);
        ASSERT_TRUE(facts && facts->audio);
        EXPECT_FALSE(facts->video);
        // ffprobe reports the MP4 family as one comma-separated list of names, hence contains and
        // not an equality.
        EXPECT_TRUE(facts->formatName.contains("m4a"));
        EXPECT_EQ(facts->audio->codec, "aac");
        EXPECT_NEAR(facts->audio->duration, c.duration, 0.03);
        EXPECT_NEAR(exporttest::soundLevel(c.session->outputURL, 0.1, 0.9),
                    c.level / std::sqrt(2.0), 0.01);
    }
    // An unknown preset name gives a null session at once, without waiting for an export to fail.
    EXPECT_FALSE(AssetExportSession::make(composition, "AVAssetExportPresetNoSuchThing"));
}

TEST_F(AssetExportSessionTest, CancelEndsCancelledWithoutAFile) {
    ASSERT_TRUE(exporttest::makeVideoClip(source("clip.mp4"), 320, 240, 3.0, 441));
    const AssetPtr asset = Asset::make(source("clip.mp4"));

    AssetExportSession running(asset, ExportPreset::highestQuality);
    running.outputURL = output("running.mov");
    std::atomic<int> completions{0};
    std::promise<void> done;
    running.exportAsynchronously([&] {
        if (completions++ == 0) done.set_value();
    });
    // Waits until some progress shows, so that the cancel strikes a job at work and not one still
    // starting. The status check ends the loop should the export finish first, and the
    // expectations below then fail.
    while (running.progress() == 0 && running.status() != Status::completed)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    running.cancelExport();
    done.get_future().wait();
    EXPECT_EQ(running.status(), Status::cancelled);
    // Cancelling is not a failure: the status tells it apart, the error stays empty, and progress
    // does not reach 1.
    EXPECT_TRUE(running.error().isEmpty());
    EXPECT_LT(running.progress(), 1.0f);

    AssetExportSession early(asset, ExportPreset::highestQuality);
    early.outputURL = output("early.mov");
    // Cancelled before it was ever started: the later export call must still complete, exactly
    // once and as cancelled, or the caller would wait for good.
    early.cancelExport();
    const ExportRun run = exportAndWait(early);
    EXPECT_EQ(early.status(), Status::cancelled);
    EXPECT_EQ(run.completions, 1);

    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Checked only now, so that a late second completion of the first session has had time to
    // arrive. The folder check after it covers both sessions, a half-written movie included.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(outputs().isEmpty()) << outputs().join(' ').toStdString();
}

TEST_F(AssetExportSessionTest, BadInputsFailWithAReasonAndLeaveNoFile) {
    ASSERT_TRUE(exporttest::makeVideoClip(source("clip.mov"), 64, 48, 1.0, 441));
    ASSERT_TRUE(exporttest::makeVideoClip(source("silent.mp4"), 64, 48, 0.5));
    ASSERT_TRUE(exporttest::makeToneClip(source("tone.m4a"), 0.5));
    ASSERT_TRUE(QDir(dir.filePath("out")).mkdir("folder.mov"));
    QFile existing(output("existing.mov"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    // Movies cut in half: one has lost its index (written last), the other keeps an index (moved
    // to the front) that points past its end.
    ASSERT_TRUE(exporttest::makeClip(source("indexed.mov"), {"-i", source("clip.mov"), "-c", "copy",
                                                             "-movflags", "+faststart"}));
    ASSERT_TRUE(exporttest::makeClip(
        source("indexed-silent.mov"),
        {"-i", source("clip.mov"), "-an", "-c", "copy", "-movflags", "+faststart"}));
    // truncated.mov does not exist yet and starts as a plain copy of clip.mov; the two indexed
    // files were made above. All three are then cut to half their size.
    for (const char* name : {"truncated.mov", "indexed.mov", "indexed-silent.mov"}) {
        if (!QFile::exists(source(name))) {
            ASSERT_TRUE(QFile::copy(source("clip.mov"), source(name)));
        }
        QFile cut(source(name));
        ASSERT_TRUE(cut.resize(cut.size() / 2));
    }

    struct Case {
        const char* name;
        QString input, preset, outputName, reason;
    } cases[] = {
        {"missing file", source("nothing.mov"), ExportPreset::highestQuality, "a.mov",
         "nothing.mov"},
        {"truncated movie", source("truncated.mov"), ExportPreset::highestQuality, "b.mov",
         "truncated.mov"},
        {"truncated movie, index first", source("indexed.mov"), ExportPreset::highestQuality,
         "b2.mov", "cut short"},
        {"truncated movie without sound, index first", source("indexed-silent.mov"),
         ExportPreset::highestQuality, "b3.mov", "cut short"},
        {"no video track", source("tone.m4a"), ExportPreset::highestQuality, "c.mov",
         "no video track"},
        {"no sound track", source("silent.mp4"), ExportPreset::appleM4A, "d.m4a", "no sound track"},
        {"missing folder", source("clip.mov"), ExportPreset::highestQuality, "missing/e.mov",
         "does not exist"},
        {"output is a folder", source("clip.mov"), ExportPreset::highestQuality, "folder.mov",
         "is a folder"},
        {"output exists", source("clip.mov"), ExportPreset::highestQuality, "existing.mov",
         "already exists"},
        {"wrong file type", source("clip.mov"), ExportPreset::appleM4A, "f.mov", "cannot write"},
        // A folder that takes no files, even from root: the frames have started by then.
        {"folder that takes no files", source("clip.mov"), ExportPreset::highestQuality,
         "/proc/g.mov", "cannot write"},
    };
    // Each bad input is expected to surface through the completion, exactly once, with status
    // failed and a one-line error containing the given words; case is ignored. Even a missing
    // source still gives an asset that a session accepts, so the reason comes from the export.
    for (const Case& c : cases) {
        AssetExportSession session(Asset::make(c.input), c.preset);
        // An absolute name is used as it stands, which lets the /proc case leave the temporary
        // folder.
        session.outputURL = c.outputName.startsWith('/') ? c.outputName : output(c.outputName);
        session.outputFileType =
            c.outputName.endsWith(".m4a") ? FileType::appleM4A : FileType::quickTimeMovie;
        const ExportRun run = exportAndWait(session);
        EXPECT_EQ(session.status(), Status::failed) << c.name;
        EXPECT_EQ(run.completions, 1) << c.name;
        EXPECT_TRUE(session.error().contains(c.reason, Qt::CaseInsensitive))
            << c.name << ": " << session.error().toStdString();
        EXPECT_FALSE(session.error().contains('\n')) << c.name;
        EXPECT_LT(session.progress(), 1.0f) << c.name;
    }
    // The file that was already there is the only one left, with its old contents. The folder
    // named folder.mov is not in the list, which holds files only.
    EXPECT_EQ(outputs(), (QStringList{"existing.mov"}));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "old");
}

// bytes with the big-endian value of width bytes at offset.
void putBigEndian(QByteArray& bytes, qsizetype offset, uint64_t value, int width) {
    // The most significant byte goes first: with a width of 4, 0x10000000 is written as 10 00 00
    // 00. The caller must make sure that offset + width lies within bytes.
    for (int i = 0; i < width; ++i) bytes[offset + i] = char(value >> (8 * (width - 1 - i)));
}

// A Matroska file whose segment says it lasts seconds (its 8-byte Duration, in milliseconds).
bool declareMatroskaLength(const QString& path, double seconds) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    QByteArray bytes = file.readAll();
    // The first match is taken, and the value starts right after its three bytes, hence at + 3
    // below.
    const qsizetype at = bytes.indexOf(QByteArray("\x44\x89\x88", 3));
    if (at < 0) return false;
    const double ms = seconds * 1000;
    uint64_t raw = 0;
    // memcpy takes the double's bit pattern without breaking the aliasing rules; putBigEndian then
    // stores it in the file's byte order whatever the machine's own.
    std::memcpy(&raw, &ms, sizeof raw);
    putBigEndian(bytes, at + 3, raw, 8);
    // readAll left the position at the end, so without the seek the patched bytes would be
    // appended. The size is unchanged, so the write covers the old contents exactly.
    return file.seek(0) && file.write(bytes) == bytes.size();
}

// An MP4 file whose movie, tracks and edits say they last 0xFFFFFFFF units and whose samples each
// last 0x10000000 units.
bool declareMp4Lengths(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    QByteArray bytes = file.readAll();
    // Finds each occurrence of the four-letter box name in the raw bytes and calls patch with the
    // offset just past it. The patches overwrite in place and never change the size, so offsets
    // stored elsewhere in the file still hold. The count lets the caller tell whether the boxes
    // were there.
    const auto each = [&](const char* box, auto patch) {
        int found = 0;
        for (qsizetype at = bytes.indexOf(box); at >= 0; at = bytes.indexOf(box, at + 4), ++found)
            patch(at + 4);  // the box's version and flags
        return found;
    };
    // Offsets for version 0 boxes, whose times are 32 bits wide. In mvhd and mdhd the duration
    // follows the flags, two dates and the timescale, 4 bytes each: 16. In tkhd a track ID and a
    // reserved field come between: 20. In elst the first entry follows the flags and the entry
    // count: 8.
    const int durations =
        each("mvhd", [&](qsizetype f) { putBigEndian(bytes, f + 16, 0xFFFFFFFF, 4); }) +
        each("mdhd", [&](qsizetype f) { putBigEndian(bytes, f + 16, 0xFFFFFFFF, 4); }) +
        each("tkhd", [&](qsizetype f) { putBigEndian(bytes, f + 20, 0xFFFFFFFF, 4); }) +
        each("elst", [&](qsizetype f) { putBigEndian(bytes, f + 8, 0xFFFFFFFF, 4); });
    // After the flags and the entry count come pairs of sample count and sample duration, 8 bytes
    // each, so the duration of entry i is at 12 + 8i: 12 for the first, 20 for the second.
    const int deltas = each("stts", [&](qsizetype f) {
        const uint32_t entries = qFromBigEndian<quint32>(bytes.constData() + f + 4);
        for (uint32_t i = 0; i < entries; ++i) putBigEndian(bytes, f + 12 + 8 * i, 0x10000000, 4);
    });
    // A movie with picture and sound has one mvhd, two mdhd and two tkhd, which makes 5, and one
    // stts per track, which makes 2. Edit lists are patched if present but not required. Fewer
    // matches mean the file was not changed as intended.
    return durations >= 5 && deltas >= 2 && file.seek(0) && file.write(bytes) == bytes.size();
}

// Files whose headers claim lengths their packets come nowhere near: the export takes the
// packets' real extent, or refuses a length no movie has, and never fills memory on the claim.
TEST_F(AssetExportSessionTest, FilesThatLieAboutTheirLengthExportTheirRealOneOrFail) {
    ASSERT_TRUE(exporttest::makeVideoClip(source("clip.mp4"), 64, 48, 2.0, 440));
    ASSERT_TRUE(
        exporttest::makeClip(source("years.mkv"), {"-i", source("clip.mp4"), "-c", "copy"}));
    ASSERT_TRUE(declareMatroskaLength(source("years.mkv"), 1e12));
    ASSERT_TRUE(
        exporttest::makeClip(source("hours.mkv"), {"-i", source("clip.mp4"), "-c", "copy"}));
    ASSERT_TRUE(declareMatroskaLength(source("hours.mkv"), 20 * 3600));
    ASSERT_TRUE(QFile::copy(source("clip.mp4"), source("spread.mp4")));
    // Here the samples' own times are stretched along with the headers, so the packets offer no
    // shorter length to fall back on, and the export must refuse. In the two Matroska files only
    // the header is false.
    ASSERT_TRUE(declareMp4Lengths(source("spread.mp4")));

    const struct {
        const char* input;
        const char* reason;  // nullptr: exports its 2 s
    } cases[] = {
        {"years.mkv", nullptr},
        {"hours.mkv", nullptr},
        {"spread.mp4", "not a movie's length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        AssetExportSession session(Asset::make(source(c.input)), ExportPreset::highestQuality);
        session.outputURL = output(QString(c.input) + ".mov");
        session.outputFileType = FileType::quickTimeMovie;
        exportAndWait(session);
        if (c.reason) {
            EXPECT_EQ(session.status(), Status::failed);
            EXPECT_TRUE(session.error().contains(c.reason)) << session.error().toStdString();
            EXPECT_FALSE(QFile::exists(session.outputURL));
            continue;
        }
        ASSERT_EQ(session.status(), Status::completed) << session.error().toStdString();
        const auto facts = exporttest::probe(session.outputURL);
        ASSERT_TRUE(facts && facts->video && facts->audio);
        EXPECT_NEAR(facts->duration, 2.0, 0.1);
        // 2 s at 30 frames a second make 60 frames, far from the 20 hours or more that the headers
        // claim.
        EXPECT_NEAR(facts->video->frames, 60, 2);
    }
}

// The caller's completion may hold the last reference to the session and let it go.
TEST_F(AssetExportSessionTest, ASessionMayBeReleasedByItsOwnCompletion) {
    ASSERT_TRUE(exporttest::makeToneClip(source("tone.m4a"), 0.5));
    auto session =
        AssetExportSession::make(Asset::make(source("tone.m4a")), ExportPreset::appleM4A);
    ASSERT_TRUE(session);
    session->outputURL = output("tone.m4a");
    session->outputFileType = FileType::appleM4A;
    std::promise<Status> done;
    // Taken before the call because the lambda's capture empties session; from then on the
    // completion holds this test's only reference.
    AssetExportSession* started = session.get();
    started->exportAsynchronously([&done, held = std::move(session)]() mutable {
        // The status has to be read before the reset, which may destroy the session while its own
        // completion is still running. The promise is fulfilled last, so the test goes on only
        // after the release.
        const Status status = held->status();
        held.reset();
        done.set_value(status);
    });
    EXPECT_EQ(done.get_future().get(), Status::completed);
    EXPECT_EQ(outputs(), QStringList{"tone.m4a"});
}

namespace {

// A compositor that throws what the system throws when it refuses memory or a thread, at the
// step named.
class RefusedCompositor : public VideoCompositor {
  public:
    // renderContext throws while the compositor is being set up, request when it is asked for a
    // frame.
    enum class At { renderContext, request };
    RefusedCompositor(At at, std::function<void()> thrower) : at_(at), throw_(std::move(thrower)) {}
    std::optional<QVariantMap> sourcePixelBufferAttributes() const override { return {}; }
    QVariantMap requiredPixelBufferAttributesForRenderContext() const override { return {}; }
    void renderContextChanged(RenderContextPtr) override {
        if (at_ == At::renderContext) throw_();
    }
    void startRequest(RequestPtr) override {
        // With the other step chosen the request is dropped unanswered; that export is expected to
        // have failed at the render context already.
        if (at_ == At::request) throw_();
    }
    // Nothing to cancel, as requests are not kept.
    void cancelAllPendingVideoCompositionRequests() override {}

  private:
    At at_;
    std::function<void()> throw_;
};

}  // namespace

TEST_F(AssetExportSessionTest, MemoryOrAThreadRefusedInsideTheJobFailsTheExportWithTheReason) {
    ASSERT_TRUE(exporttest::makeVideoClip(source("clip.mp4"), 64, 48, 0.5));
    const Edit edit = editOf(Asset::make(source("clip.mp4")), 1);
    using At = RefusedCompositor::At;
    // The same exceptions the standard library raises: operator new throws std::bad_alloc, and
    // std::thread throws std::system_error with this code when no thread can be started.
    const auto noMemory = [] { throw std::bad_alloc(); };
    const auto noThread = [] {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    struct Case {
        const char* name;
        At at;
        std::function<void()> thrower;
        const char* reason;
    };
    const Case cases[] = {
        {"no memory for a frame", At::request, noMemory, "out of memory"},
        {"no thread for the frames", At::renderContext, noThread, "thread"},
        {"no memory to start", At::renderContext, noMemory, "out of memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so that the factory is set on this case's own composition.
        auto video = std::make_shared<VideoComposition>(*makePassthroughVideoComposition(*edit.composition));
        // Holds c by reference, which is fine because the session ends with the loop's pass,
        // before the table does.
        video->customVideoCompositorFactory = [&c] {
            return std::make_shared<RefusedCompositor>(c.at, c.thrower);
        };
        AssetExportSession session(edit.composition, ExportPreset::highestQuality);
        // One name serves all the cases: a file left by a failed export would make the next one
        // fail with a different reason.
        session.outputURL = output("movie.mov");
        session.videoComposition = video;
        const ExportRun run = exportAndWait(session);
        EXPECT_EQ(run.completions, 1);
        EXPECT_EQ(session.status(), Status::failed);
        EXPECT_TRUE(session.error().contains(c.reason)) << session.error().toStdString();
        EXPECT_TRUE(outputs().isEmpty()) << outputs().join(' ').toStdString();
    }
}

TEST_F(AssetExportSessionTest, ADeclaredFrameRateIsBelievedUpToSixtyFramesASecond) {
    ASSERT_TRUE(exporttest::makeVideoClip(source("clip.mp4"), 64, 48, 1.0));
    const AssetPtr asset = Asset::make(source("clip.mp4"));
    ASSERT_TRUE(asset->hasVideo()) << asset->error().toStdString();
    const AssetTrackPtr track = asset->tracksWithMediaType(MediaType::video).front();
    struct Case {
        Time declared;  // the shortest frame the file says it has
        int frames;     // in the 1 s movie
    };
    // The clip itself has 30 frames. A declared 1/60 s doubles that to 60, and 1/30000 s is held
    // at 60 instead of asking for 30000 frames in one second.
    const Case cases[] = {
        {Time::make(1, 30), 30},
        {Time::make(1, 60), 60},
        {Time::make(1, 30000), 60},  // frames 33 µs apart: not a movie's rate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declared.timescale);
        // A copy of the track with another declared frame duration; the asset's own track keeps
        // its value, so one case does not affect the next.
        auto declaring = std::make_shared<AssetTrack>(*track);
        declaring->minFrameDuration = c.declared;
        auto composition = std::make_shared<MutableComposition>();
        ASSERT_TRUE(composition->addMutableTrack(MediaType::video)
                        ->insertTimeRange(track->timeRange, declaring, Time::zero()));
        AssetExportSession session(composition, ExportPreset::highestQuality);
        session.outputURL = output(QStringLiteral("movie%1.mov").arg(c.declared.timescale));
        session.videoComposition = makePassthroughVideoComposition(*composition);
        exportAndWait(session);
        ASSERT_EQ(session.status(), Status::completed) << session.error().toStdString();
        const auto facts = exporttest::probe(session.outputURL);
        ASSERT_TRUE(facts && facts->video);
        EXPECT_EQ(facts->video->frames, c.frames);
    }
}

TEST_F(AssetExportSessionTest, AMatroskaFileCutShortIsRefusedNotFrozenOnItsLastFrame) {
    // Matroska keeps its cues at the end: cut in half, the header still says 4 s and nothing
    // else tells where the packets stop.
    ASSERT_TRUE(exporttest::makeClip(
        source("whole.mkv"), {"-f", "lavfi", "-i", "testsrc=s=64x48:r=30:d=4", "-c:v", "libx264"}));
    QFile whole(source("whole.mkv"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile cut(source("cut.mkv"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.read(whole.size() / 2));
    // Closing flushes the written half to disk before the asset opens the file by name.
    cut.close();
    for (const char* name : {"whole.mkv", "cut.mkv"}) {
        SCOPED_TRACE(name);
        const AssetPtr asset = Asset::make(source(name));
        ASSERT_TRUE(asset->hasVideo()) << asset->error().toStdString();
        // Holds for the cut file as well: it opens without error and still claims its full length,
        // so the damage can only show once the export reads the packets.
        EXPECT_GT(asset->duration().seconds(), 3.9);
        AssetExportSession session(asset, ExportPreset::highestQuality);
        session.outputURL = output(QStringLiteral("%1.mov").arg(name));
        exportAndWait(session);
        // The whole file is the control: it proves that the refusal of the other comes from the
        // cut and not from Matroska files lacking something the exporter needs.
        if (QLatin1String(name) == QLatin1String("whole.mkv")) {
            EXPECT_EQ(session.status(), Status::completed) << session.error().toStdString();
        } else {
            EXPECT_EQ(session.status(), Status::failed);
            EXPECT_TRUE(session.error().contains("cut short")) << session.error().toStdString();
            EXPECT_FALSE(QFile::exists(session.outputURL));
        }
    }
}
