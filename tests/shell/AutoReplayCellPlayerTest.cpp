// The preview cells' player: frames in order at the movie's pace and at the cell's size, the loop
// back to the start, pausing, and a file that is not a movie.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "MediaClips.h"
#include "lumvik/shell/AutoReplayCellPlayer.h"
#include "QtTry.h"

namespace lumvik::testing {
namespace {

TEST(AutoReplayCellPlayerTest, LoopsTheMovieAndPauses) {
    // Five frames at 10 fps: frame n is grey level 16 + 7n.
    QTemporaryDir dir;
    const QString clip = dir.filePath("short.mp4");
    ASSERT_TRUE(mediaclips::runFfmpeg(
        {"-f", "lavfi", "-i",
         "color=c=black:s=64x48:r=10:d=0.5,format=yuv420p,geq=lum='16+7*N':cb=128:cr=128", "-c:v",
         "libx264", "-crf", "10", "-pix_fmt", "yuv420p", clip}));
    AutoReplayCellPlayer player(QSize(32, 32));
    QList<int> indices;
    QObject::connect(&player, &PreviewCellPlayer::frameReady, [&](const QImage& frame) {
        EXPECT_EQ(frame.size(), QSize(32, 24));
        indices.append(mediaclips::frameIndex(frame));
    });
    player.setSource(clip);
    QTest::qWait(100);
    EXPECT_LE(indices.size(), 1);  // at most the first frame before play
    if (!indices.isEmpty()) EXPECT_EQ(indices[0], 0);
    player.play();
    EXPECT_TRUE(player.isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(
        indices.size() >= 8 && indices.contains(4) && indices.lastIndexOf(0) > indices.indexOf(4),
        6000);
    // In order, then from the start again. A busy GUI thread may miss a frame (the player drops
    // it rather than queue it), but never sees one out of order or twice.
    EXPECT_EQ(indices[0], 0);
    int loops = 0;
    for (qsizetype i = 1; i < indices.size(); ++i) {
        EXPECT_GE(indices[i], 0);
        EXPECT_LE(indices[i], 4);
        EXPECT_NE(indices[i], indices[i - 1]) << i;
        loops += indices[i] < indices[i - 1];
    }
    EXPECT_GE(loops, 1);

    player.pause();
    // Paused, the frame at the paused time is drawn once more; then nothing comes.
    QTest::qWait(300);
    const qsizetype paused = indices.size();
    QTest::qWait(300);
    EXPECT_EQ(indices.size(), paused);
    EXPECT_TRUE(player.error().isEmpty());
}

TEST(AutoReplayCellPlayerTest, AFileThatIsNotAMovieGivesNoFrameAndSaysWhy) {
    QTemporaryDir dir;
    QFile file(dir.filePath("not.mp4"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a movie");
    file.close();
    AutoReplayCellPlayer player;
    QSignalSpy frames(&player, &PreviewCellPlayer::frameReady);
    player.setSource(file.fileName());
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(!player.error().isEmpty(), 2000);
    EXPECT_TRUE(frames.isEmpty());
}

}  // namespace
}  // namespace lumvik::testing
