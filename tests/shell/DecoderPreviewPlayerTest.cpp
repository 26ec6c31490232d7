// The preview cells' player over the media layer: frames in order at the movie's pace, the loop
// back to the start, pausing, and a file that is not a movie.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "MediaClips.h"
#include "lumvik/shell/DecoderPreviewPlayer.h"

namespace lumvik::testing {
namespace {

TEST(DecoderPreviewPlayerTest, LoopsTheMovieAndPauses) {
    // Five frames at 10 fps: frame n is grey level 16 + 7n.
    QTemporaryDir dir;
    const QString clip = dir.filePath("short.mp4");
    ASSERT_TRUE(mediaclips::runFfmpeg(
        {"-f", "lavfi", "-i",
         "color=c=black:s=64x48:r=10:d=0.5,format=yuv420p,geq=lum='16+7*N':cb=128:cr=128", "-c:v",
         "libx264", "-crf", "10", "-pix_fmt", "yuv420p", clip}));
    DecoderPreviewPlayer player(QSize(32, 32));
    QList<int> indices;
    QObject::connect(&player, &PreviewCellPlayer::frameReady, [&](const QImage& frame) {
        EXPECT_EQ(frame.size(), QSize(32, 24));
        indices.append(mediaclips::frameIndex(frame));
    });
    player.setSource(clip);
    QTest::qWait(100);
    EXPECT_TRUE(indices.isEmpty());  // nothing before play
    player.play();
    EXPECT_TRUE(player.isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(indices.size() >= 7, 3000);
    // In order, then from the start again.
    EXPECT_EQ(indices.mid(0, 5), QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(indices[5], 0);

    player.pause();
    QTest::qWait(50);
    const qsizetype paused = indices.size();
    QTest::qWait(300);
    EXPECT_EQ(indices.size(), paused);
    EXPECT_TRUE(player.error().isEmpty());
}

TEST(DecoderPreviewPlayerTest, AFileThatIsNotAMovieGivesNoFrameAndSaysWhy) {
    QTemporaryDir dir;
    QFile file(dir.filePath("not.mp4"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a movie");
    file.close();
    DecoderPreviewPlayer player;
    QSignalSpy frames(&player, &PreviewCellPlayer::frameReady);
    player.setSource(file.fileName());
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(!player.error().isEmpty(), 2000);
    EXPECT_TRUE(frames.isEmpty());
}

}  // namespace
}  // namespace lumvik::testing
