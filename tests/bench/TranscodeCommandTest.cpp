// `lumvik-bench transcode` run as a process on a small clip made with the ffmpeg command.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchRun.h"

namespace lumvik::testing {
namespace {

// A run killed midway leaves its temporary movie beside OUT; the next run clears it away, as
// export does, and leaves the files that are not its own.
TEST(TranscodeCommandTest, ARunClearsWhatAKilledRunLeftBesideTheMovie) {
    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.mp4");
    ASSERT_EQ(QProcess::execute("ffmpeg", {"-y", "-v", "error", "-f", "lavfi", "-i",
                                           "testsrc=size=64x48:rate=10:duration=1", "-c:v",
                                           "libx264", "-pix_fmt", "yuv420p", clip}),
              0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
    const QDir out(dir.filePath("out"));
    writeBytes(out.filePath(".movie.partial-Ab12Cd.mov"), "cut short");
    writeBytes(out.filePath(".other.partial-Zz99Yy.mov"), "cut short");
    writeBytes(out.filePath(".notes"), "kept");

    const BenchRun run =
        runBench({"transcode", clip, out.filePath("movie.mov")}, dir.filePath("scratch"));
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(out.entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{".notes", "movie.mov"}));
}

}  // namespace
}  // namespace lumvik::testing
