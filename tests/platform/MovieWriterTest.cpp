/*
 * Writes short movies through MovieWriter and checks both the finished file and what is left in
 * its folder. The usual path is create, append frames and sound, then finish, after which the file
 * is probed and its pixels and sound level are measured. Other tests leave that path by
 * cancelling, abandoning or destroying the writer, and compare the folder's listing with what
 * should remain. Each test works in its own temporary folder, so these listings can be exact.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>

#include "ExportTestSupport.h"
#include "platform/media/MovieWriter.h"

using namespace platform::media;

namespace {

PixelBufferPtr solidFrame(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return PixelBuffer::fromImage(image);
}

// Interleaved stereo sine samples [first, first + count) at 44.1 kHz.
std::vector<float> tone(int64_t first, int64_t count, float amplitude, double hz = 440) {
    // The phase comes from the absolute sample index, so blocks from successive calls join without
    // a jump. The count is per channel, so the vector holds twice as many floats.
    std::vector<float> samples;
    for (int64_t n = first; n < first + count; ++n) {
        const auto value =
            float(amplitude * std::sin(2 * std::numbers::pi * hz * double(n) / 44100));
        samples.push_back(value);
        samples.push_back(value);
    }
    return samples;
}

// Giving both encodings a value asks for a picture and a sound stream; a test for one kind alone
// leaves the other unset.
MovieWriterSettings movieSettings(int width, int height) {
    MovieWriterSettings settings;
    settings.video = VideoEncoding{};
    settings.video->width = width;
    settings.video->height = height;
    settings.video->preset = "ultrafast";
    settings.audio = AudioEncoding{};
    return settings;
}

}  // namespace

TEST(MovieWriter, WritesTaggedH264AndAacWithExactLengthAndColours) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.mov");
    QString error;
    auto writer = MovieWriter::create(path, movieSettings(64, 48), &error);
    ASSERT_TRUE(writer) << error.toStdString();

    // 30 frames, larger than the movie (scaled down), the last one half as long: 59/60 s.
    const QColor colour(200, 100, 50);
    const Time frame = Time::make(1, 30);
    // At 44.1 kHz a thirtieth of a second is 1470 samples, and the half-length last frame takes
    // 735. Picture and sound therefore both end at 59/60 s: 29 x 1470 + 735 = 43365 samples.
    for (int i = 0; i < 30; ++i) {
        const Time duration = i == 29 ? Time::make(1, 60) : frame;
        ASSERT_TRUE(
            writer->appendVideoFrame(solidFrame(80, 60, colour), Time::make(i, 30), duration));
        const int64_t first = int64_t(i) * 1470;
        ASSERT_TRUE(writer->appendAudio(tone(first, i == 29 ? 735 : 1470, 0.5f)));
    }
    ASSERT_TRUE(writer->finish()) << writer->error().toStdString();
    // Nothing but the movie may remain, so a temporary file left by finish would fail here.
    EXPECT_EQ(exporttest::filesIn(dir.path()), QStringList{"out.mov"});

    const auto facts = exporttest::probe(path);
    ASSERT_TRUE(facts && facts->video && facts->audio);
    EXPECT_TRUE(facts->formatName.contains("mov"));
    const exporttest::StreamFacts& v = *facts->video;
    EXPECT_EQ(v.codec, "h264");
    EXPECT_EQ(v.width, 64);
    EXPECT_EQ(v.height, 48);
    EXPECT_EQ(v.pixelFormat, "yuv420p");
    EXPECT_EQ(v.colorPrimaries, "bt709");
    EXPECT_EQ(v.colorTransfer, "bt709");
    EXPECT_EQ(v.colorSpace, "bt709");
    EXPECT_EQ(v.colorRange, "tv");
    EXPECT_EQ(v.frames, 30);
    EXPECT_NEAR(v.duration, 59.0 / 60, 0.002);
    EXPECT_EQ(facts->audio->codec, "aac");
    EXPECT_EQ(facts->audio->sampleRate, 44100);
    EXPECT_EQ(facts->audio->channels, 2);
    // AAC codes sound in blocks of 1024 samples, about 23 ms at this rate, so the length is
    // checked more loosely than the picture's.
    EXPECT_NEAR(facts->audio->duration, 59.0 / 60, 0.03);

    const QColor decoded = exporttest::pixelAt(path, 0.5, 32, 24);
    // The colour passes through scaling, limited-range YUV and lossy coding, so a few levels of
    // difference are allowed. Decoding with the wrong matrix or range would shift it further.
    EXPECT_NEAR(decoded.red(), colour.red(), 4);
    EXPECT_NEAR(decoded.green(), colour.green(), 4);
    EXPECT_NEAR(decoded.blue(), colour.blue(), 4);
    // A sine of amplitude 0.5 has an RMS of 0.5 / √2.
    EXPECT_NEAR(exporttest::soundLevel(path, 0.1, 0.9), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(MovieWriter, WritesSoundOnlyM4a) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sound.m4a");
    // The video encoding stays unset, and the probe below must find no picture stream.
    MovieWriterSettings settings;
    settings.container = MovieContainer::m4a;
    settings.audio = AudioEncoding{};
    QString error;
    auto writer = MovieWriter::create(path, settings, &error);
    ASSERT_TRUE(writer) << error.toStdString();
    // Ten blocks of 4410 samples make exactly one second.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(writer->appendAudio(tone(i * 4410, 4410, 0.25f)));
    ASSERT_TRUE(writer->finish());

    const auto facts = exporttest::probe(path);
    ASSERT_TRUE(facts && facts->audio);
    EXPECT_FALSE(facts->video);
    EXPECT_TRUE(facts->formatName.contains("m4a"));
    EXPECT_EQ(facts->audio->codec, "aac");
    EXPECT_NEAR(facts->audio->duration, 1.0, 0.03);
    EXPECT_NEAR(exporttest::soundLevel(path, 0.1, 0.9), 0.25 / std::sqrt(2.0), 0.01);
}

TEST(MovieWriter, RefusesUnwritableDestinationsAndLeavesNothingWhenStopped) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // Renaming a finished movie over a pipe or a device would leave a movie in its place. (A
    // scratch pipe stands in for a device, which a faulty writer would destroy.)
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    // The link leads to the pipe, so a check that looked only at the link itself would miss what
    // lies behind it.
    ASSERT_TRUE(QFile::link(dir.filePath("pipe"), dir.filePath("to-pipe.mov")));
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {
        {"missing/out.mov", "does not exist"},
        {"folder", "is a folder"},
        {"", "no output file"},
        {"pipe", "not a regular file"},
        {"to-pipe.mov", "not a regular file"},
    };
    for (const Case& c : cases) {
        QString error;
        // An empty name joined to the folder would name the folder itself and test another
        // refusal, so this case passes an empty path.
        const QString path = *c.path ? dir.filePath(c.path) : QString();
        EXPECT_FALSE(MovieWriter::create(path, movieSettings(64, 48), &error)) << c.path;
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }

    {
        QString error;
        auto cancelled =
            MovieWriter::create(dir.filePath("cancelled.mov"), movieSettings(64, 48), &error);
        ASSERT_TRUE(cancelled);
        for (int i = 0; i < 5; ++i)
            cancelled->appendVideoFrame(solidFrame(64, 48, Qt::red), Time::make(i, 30),
                                        Time::make(1, 30));
        // Frames have already been accepted here, so cancelling has work to discard, and a later
        // frame must be refused.
        cancelled->cancel();
        EXPECT_FALSE(cancelled->appendVideoFrame(solidFrame(64, 48, Qt::red), Time::make(5, 30),
                                                 Time::make(1, 30)));
        auto abandoned =
            MovieWriter::create(dir.filePath("abandoned.mov"), movieSettings(64, 48), &error);
        ASSERT_TRUE(abandoned);
        abandoned->appendVideoFrame(solidFrame(64, 48, Qt::red), Time::zero(), Time::make(1, 30));
    }  // destroyed without finish
    // Covers the refused destinations as well as both unfinished writers, which is why it comes
    // after the block that destroys them.
    EXPECT_EQ(exporttest::filesIn(dir.path()), QStringList{"to-pipe.mov"});  // the link
    // A refusal alone would not show that the pipe survived, so its type is checked too.
    struct stat pipe {};
    EXPECT_TRUE(::stat(QFile::encodeName(dir.filePath("pipe")).constData(), &pipe) == 0 &&
                S_ISFIFO(pipe.st_mode));
    EXPECT_TRUE(QFileInfo(dir.filePath("to-pipe.mov")).isSymLink());
}

// A new movie is made as any new file of the user's, a replaced one keeps its permissions, and a
// link in the movie's place is followed to the file it names, which the movie replaces.
TEST(MovieWriter, TakesTheUsersUmaskOrTheReplacedMoviesPermissionsAndFollowsALink) {
    QTemporaryDir dir;
    const QString kept = dir.filePath("kept.mov");
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the previous movie");
    }
    // A mode that the umask below could not leave on a new file: 027 would clear the read bit for
    // others. Finding 0604 afterwards shows that the old permissions were carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0604), 0);
    ASSERT_TRUE(QFile::link(kept, dir.filePath("link.mov")));
    // The umask belongs to the whole process, so the old one is kept and put back after both
    // writes.
    const mode_t umask = ::umask(027);
    // A failed ASSERT returns from this lambda only, so the test goes on and still restores the
    // umask.
    const auto write = [](const QString& path) {
        QString error;
        auto writer = MovieWriter::create(path, movieSettings(64, 48), &error);
        ASSERT_TRUE(writer) << error.toStdString();
        writer->appendVideoFrame(solidFrame(64, 48, Qt::red), Time::zero(), Time::make(1, 30));
        ASSERT_TRUE(writer->finish()) << writer->error().toStdString();
    };
    write(dir.filePath("new.mov"));
    write(dir.filePath("link.mov"));
    ::umask(umask);

    // Uses lstat so that a link would report itself and not its target. The failure value has bits
    // outside 0777 and so cannot equal a real result.
    const auto mode = [](const QString& path) {
        struct stat facts {};
        return ::lstat(QFile::encodeName(path).constData(), &facts) == 0 ? facts.st_mode & 0777
                                                                          : 07777;
    };
    // A new file's usual 0666 with the bits of 027 cleared.
    EXPECT_EQ(mode(dir.filePath("new.mov")), 0640u);
    EXPECT_EQ(mode(kept), 0604u);
    EXPECT_TRUE(QFileInfo(dir.filePath("link.mov")).isSymLink());
    // The file held plain text before, so a successful probe shows that writing through the link
    // replaced its target.
    EXPECT_TRUE(exporttest::probe(kept));
    EXPECT_EQ(exporttest::filesIn(dir.path()), (QStringList{"kept.mov", "link.mov", "new.mov"}));
}

// An export cancelled while its encoder drains: the file at the path stays as it was.
TEST(MovieWriter, AbandonedBeforeFinishingMovesNothingIntoPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.mov");
    {
        QFile previous(path);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("the previous movie");
    }
    QString error;
    auto writer = MovieWriter::create(path, movieSettings(64, 48), &error);
    ASSERT_TRUE(writer) << error.toStdString();
    // Gives the encoder frames to hold, so that the writer is abandoned with work under way.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(writer->appendVideoFrame(solidFrame(64, 48, Qt::red), Time::make(i, 30),
                                             Time::make(1, 30)));
    writer->abandon();
    EXPECT_FALSE(writer->appendVideoFrame(solidFrame(64, 48, Qt::red), Time::make(10, 30),
                                          Time::make(1, 30)));
    // After abandon, finish must report failure and must not move the partial movie over the
    // previous one.
    EXPECT_FALSE(writer->finish());
    QFile previous(path);
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), "the previous movie");
    EXPECT_EQ(exporttest::filesIn(dir.path()), QStringList{"out.mov"});
}

TEST(MovieWriter, RemovesOnlyTheTemporariesNoLivingWriterHolds) {
    QTemporaryDir dir;
    const auto write = [&](const QString& name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("partial movie");
    };
    // Left by writers whose process ended midway, and files that only look alike.
    write(".holiday.partial-a1B2c3.mov");
    write(".song.partial-Zz9yX8.m4a");
    write(".holiday.a1B2c3.mov");
    write("holiday.partial-a1B2c3.mov");
    write("holiday.mov");
    QString error;
    auto living = MovieWriter::create(dir.filePath("living.mov"), movieSettings(64, 48), &error);
    ASSERT_TRUE(living) << error.toStdString();
    const QStringList before = exporttest::filesIn(dir.path());
    // The writer does not tell its temporary's name, so it is found by the prefix made from the
    // destination's name.
    QString livingTemporary;
    for (const QString& name : before)
        if (name.startsWith(".living.partial-")) livingTemporary = name;
    ASSERT_FALSE(livingTemporary.isEmpty()) << before.join(' ').toStdString();

    // Two removed: the living writer's temporary matches the same pattern but must be spared.
    EXPECT_EQ(MovieWriter::removeStaleTemporaries(dir.path()), 2);
    QStringList left = exporttest::filesIn(dir.path());
    // Both lists are sorted because the order of the listing does not matter here.
    left.sort();
    QStringList expected = {".holiday.a1B2c3.mov", "holiday.partial-a1B2c3.mov", "holiday.mov",
                            livingTemporary};
    expected.sort();
    EXPECT_EQ(left, expected);

    // The living writer finishes as ever.
    living->appendVideoFrame(solidFrame(64, 48, Qt::red), Time::zero(), Time::make(1, 30));
    ASSERT_TRUE(living->finish()) << living->error().toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("living.mov")));
    // Finishing has moved the living writer's temporary into place, so nothing is left to remove.
    // A folder that does not exist also counts as zero.
    EXPECT_EQ(MovieWriter::removeStaleTemporaries(dir.path()), 0);
    EXPECT_EQ(MovieWriter::removeStaleTemporaries(dir.filePath("missing")), 0);
}
