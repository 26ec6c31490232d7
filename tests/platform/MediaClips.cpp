/*
 * Makes test clips by running ffmpeg as a child process, and reads back from decoded pixels which
 * frame or orientation an image shows. Each clip encodes its answer in its picture: a grey level
 * that rises with the frame number, or a white block in one corner. The clip makers go through
 * runFfmpeg and runTool, and the shared getters keep their results in function statics, so a clip
 * is made on first request and reused from then on.
 */
#include "MediaClips.h"

#include "ChildProcess.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <cmath>
#include <mutex>
#include <vector>

namespace mediaclips {

std::optional<ToolRun> runTool(const QString& program, const QStringList& arguments) {
    ChildProcess child;
    if (!child.start(program, arguments)) return std::nullopt;
    if (!child.waitForFinished(60000)) return std::nullopt;  // killed as the child goes
    // A program that ran but failed still gives a result, with ok false and its error text, unlike
    // one that could not start or timed out.
    return ToolRun{child.exitedNormally() && child.exitCode() == 0, child.output(),
                   child.errors()};
}

bool runFfmpeg(const QStringList& arguments) {
    // Overwrites existing output and keeps ffmpeg from reading the terminal, so it cannot stop to
    // wait for an answer.
    const auto run = runTool(QStringLiteral("ffmpeg"),
                             QStringList{"-y", "-v", "error", "-nostdin"} + arguments);
    return run && run->ok;
}

bool makeCounterClip(const QString& path, bool withSound) {
    QStringList arguments{"-f", "lavfi", "-i",
                          "color=c=black:s=64x48:r=10:d=3,format=yuv420p,"
                          "geq=lum='16+7*N':cb=128:cr=128"};
    // Inputs must precede the output options, so the sound source is added here and its codec only
    // further down.
    if (withSound)
        arguments << "-f"
                  << "lavfi"
                  << "-i"
                  << "sine=frequency=440:duration=3";
    arguments << "-c:v"
              << "libx264"
              << "-g"
              << "10"
              << "-bf"
              << "2"
              << "-crf"
              << "10"
              << "-pix_fmt"
              << "yuv420p";
    if (withSound)
        arguments << "-c:a"
                  << "aac"
                  << "-ac"
                  << "1";
    arguments << path;
    return runFfmpeg(arguments);
}

// Neighbouring frames lie about 8.15 grey levels apart. Frame 10 has luma 86, which decodes to
// about 82, and 82 / 8.15 rounds to 10, so coding errors of a few levels do no harm.
int frameIndex(const QImage& image) {
    // The mean of the centre block, in full-range grey: (16 + 7n − 16) · 255 / 219.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    int count = 0;
    // Averages 8 x 8 pixels around the centre; the image must be at least that large.
    for (int y = rgb.height() / 2 - 4; y < rgb.height() / 2 + 4; ++y)
        for (int x = rgb.width() / 2 - 4; x < rgb.width() / 2 + 4; ++x, ++count)
            sum += qGreen(rgb.pixel(x, y));
    return int(std::lround(sum / count / (7.0 * 255.0 / 219.0)));
}

int frameIndex(const platform::media::PixelBuffer& frame) {
    return frameIndex(frame.wrap());
}

bool makeMarkedClip(const QString& path, const QString& rotateTag) {
    const QString plain = rotateTag.isEmpty() ? path : path + ".plain.mov";
    if (!runFfmpeg({"-f", "lavfi", "-i",
                    "color=c=red:s=64x48:r=10:d=1,drawbox=x=0:y=0:w=16:h=12:c=white:t=fill", "-c:v",
                    "libx264", "-pix_fmt", "yuv420p", plain}))
        return false;
    if (rotateTag.isEmpty()) return true;
    // This ffmpeg writes the display matrix only when copying streams.
    const bool made =
        runFfmpeg({"-i", plain, "-c", "copy", "-metadata:s:v:0", "rotate=" + rotateTag, path});
    // The intermediate clip goes whether or not the copy succeeded.
    QFile::remove(plain);
    return made;
}

int markedCorner(const QImage& image) {
    // The quadrant of the white pixels' centre.
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // All three channels must be high, which leaves out the red ground.
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    if (count == 0) return -1;
    const bool right = sumX / count > image.width() / 2.0;
    const bool bottom = sumY / count > image.height() / 2.0;
    return bottom ? (right ? 2 : 3) : (right ? 1 : 0);
}

QString sharedFolder() {
    static QTemporaryDir folder;
    return folder.path();
}

QString sharedCounterClip() {
    // A failure is remembered too: the empty path is returned from then on without another try.
    static const QString path = [] {
        const QString file = sharedFolder() + "/counter.mov";
        return makeCounterClip(file, true) ? file : QString();
    }();
    return path;
}

QString sharedMarkedClip(const QString& rotateTag) {
    static std::mutex mutex;
    static QMap<QString, QString> made;
    // Held while ffmpeg runs, so a second thread asking for the same tag waits for the clip
    // instead of writing the same file.
    std::lock_guard lock(mutex);
    if (!made.contains(rotateTag)) {
        const QString file = sharedFolder() + "/marked" + rotateTag + ".mov";
        made[rotateTag] = makeMarkedClip(file, rotateTag) ? file : QString();
    }
    return made[rotateTag];
}

}  // namespace mediaclips
