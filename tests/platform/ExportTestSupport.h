#pragma once
// Helpers of the export tests: make clips with the ffmpeg command, read facts of a written file
// with ffprobe, and measure its sound level or pixel colours by decoding it with ffmpeg.

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace exporttest {

// Runs ffmpeg -y -loglevel error <arguments> <path>; false (and a failed test) when it fails.
bool makeClip(const QString& path, const QStringList& arguments);

// A colour-bar clip with a counter: size, seconds, 30 fps, H.264 yuv420p; with a stereo AAC sine
// of that amplitude when toneHz > 0.
bool makeVideoClip(const QString& path, int width, int height, double seconds, int toneHz = 0,
                   double toneAmplitude = 0.5);
// A sine alone, 44.1 kHz (AAC in .m4a, or whatever the extension says).
bool makeToneClip(const QString& path, double seconds, int toneHz = 440, double amplitude = 0.5,
                  int channels = 1);

struct StreamFacts {
    QString codec;
    int width = 0, height = 0;
    QString pixelFormat, colorPrimaries, colorTransfer, colorSpace, colorRange;
    int frames = 0;
    double duration = 0;
    int sampleRate = 0, channels = 0;
};
struct FileFacts {
    QString formatName;
    double duration = 0;
    std::optional<StreamFacts> video, audio;
};
// ffprobe's view of path (frames counted by decoding); nullopt when ffprobe cannot read it.
std::optional<FileFacts> probe(const QString& path);

// The root mean square of the file's sound samples (all channels) over [from, to) seconds.
double soundLevel(const QString& path, double from = 0, double to = 1e9);

// The colour of pixel (x, y) of the frame at seconds, decoded to RGB by ffmpeg.
QColor pixelAt(const QString& path, double seconds, int x, int y);

// The files in folder (hidden ones included), for checking that nothing partial is left.
QStringList filesIn(const QString& folder);

}  // namespace exporttest
