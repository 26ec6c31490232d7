/*
 * Runs ffmpeg and ffprobe to make clips and to measure written files. Each of these calls goes
 * through run(), which hands back standard output or records a test failure and returns nullopt.
 * The makers reduce that to a bool, while the readers parse the bytes as JSON, float samples or
 * RGB. After a failed run the measuring functions return 0 or an invalid colour, so a caller goes
 * on with the test already marked as failed.
 */
#include "ExportTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstring>

#include "MediaClips.h"

namespace exporttest {
namespace {

// Runs a tool; its standard output, or nullopt (with the reason in a failed expectation).
std::optional<QByteArray> run(const QString& program, const QStringList& arguments) {
    const auto run = mediaclips::runTool(program, arguments);
    if (!run || !run->ok) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString()
                      << " failed: " << (run ? run->errors.toStdString() : "not run");
        return std::nullopt;
    }
    return run->output;
}

// A lavfi source of a sine of exactly that amplitude, at 44.1 kHz.
QString toneSource(double seconds, int hz, double amplitude, int channels) {
    // For 440 Hz at 0.5 this gives 0.5*sin(2*PI*440*t). aevalsrc takes one expression per channel,
    // parted by bars, so stereo repeats the same wave twice.
    const QString wave = QStringLiteral("%1*sin(2*PI*%2*t)").arg(amplitude).arg(hz);
    QStringList waves;
    for (int c = 0; c < channels; ++c) waves << wave;
    return QStringLiteral("aevalsrc=%1:s=44100:d=%2").arg(waves.join('|')).arg(seconds);
}

}  // namespace

bool makeClip(const QString& path, const QStringList& arguments) {
    // -nostdin keeps ffmpeg from reading the test's own input, and -y lets it replace a file
    // already at path.
    return run(QStringLiteral("ffmpeg"),
               QStringList{"-y", "-nostdin", "-loglevel", "error"} + arguments + QStringList{path})
        .has_value();
}

bool makeVideoClip(const QString& path, int width, int height, double seconds, int toneHz,
                   double toneAmplitude) {
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    QStringList arguments{
        "-f", "lavfi", "-i",
        QStringLiteral("testsrc2=size=%1:rate=30:duration=%2").arg(size).arg(seconds)};
    if (toneHz > 0)
        arguments +=
            {"-f", "lavfi", "-i", toneSource(seconds, toneHz, toneAmplitude, 2), "-c:a", "aac"};
    // ffmpeg applies options to the next file on its command line, so the codec options stand
    // after both inputs and before the output path that makeClip() appends.
    arguments += {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
    return makeClip(path, arguments);
}

bool makeToneClip(const QString& path, double seconds, int toneHz, double amplitude, int channels) {
    return makeClip(path, {"-f", "lavfi", "-i", toneSource(seconds, toneHz, amplitude, channels)});
}

std::optional<FileFacts> probe(const QString& path) {
    const auto json =
        run(QStringLiteral("ffprobe"),
            {"-v", "error", "-count_frames", "-show_streams", "-show_format", "-of", "json", path});
    if (!json) return std::nullopt;
    const QJsonObject root = QJsonDocument::fromJson(*json).object();
    FileFacts facts;
    facts.formatName = root["format"]["format_name"].toString();
    // ffprobe writes durations, the frame count and the sample rate as JSON strings, hence
    // toString() before the conversion; toInt() on such a value would give 0. Width, height and
    // channels are real numbers. A missing key ends up as 0 or an empty string.
    facts.duration = root["format"]["duration"].toString().toDouble();
    for (const QJsonValue& value : root["streams"].toArray()) {
        const QJsonObject s = value.toObject();
        StreamFacts stream;
        stream.codec = s["codec_name"].toString();
        stream.width = s["width"].toInt();
        stream.height = s["height"].toInt();
        stream.pixelFormat = s["pix_fmt"].toString();
        stream.colorPrimaries = s["color_primaries"].toString();
        stream.colorTransfer = s["color_transfer"].toString();
        stream.colorSpace = s["color_space"].toString();
        stream.colorRange = s["color_range"].toString();
        stream.frames = s["nb_read_frames"].toString().toInt();
        stream.duration = s["duration"].toString().toDouble();
        stream.sampleRate = s["sample_rate"].toString().toInt();
        stream.channels = s["channels"].toInt();
        // With several streams of one kind, the last one listed is kept.
        if (s["codec_type"].toString() == QLatin1String("video")) facts.video = stream;
        if (s["codec_type"].toString() == QLatin1String("audio")) facts.audio = stream;
    }
    return facts;
}

// Decodes the range to interleaved 32-bit floats and takes the root mean square over all of them.
// A steady sine of amplitude 0.5 measures about 0.354, which is 0.5 divided by the square root of
// 2. A range without samples gives 0, the same as silence.
double soundLevel(const QString& path, double from, double to) {
    const auto raw =
        run(QStringLiteral("ffmpeg"),
            {"-nostdin", "-loglevel", "error", "-i", path, "-vn", "-af",
             QStringLiteral("atrim=start=%1:end=%2").arg(from).arg(to), "-f", "f32le", "-"});
    if (!raw || raw->size() < int(sizeof(float))) return 0;
    const qsizetype count = raw->size() / qsizetype(sizeof(float));
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        float sample;
        // The byte array promises no alignment for float, so each sample is copied out rather than
        // read through a cast pointer.
        std::memcpy(&sample, raw->constData() + i * qsizetype(sizeof(float)), sizeof sample);
        sum += double(sample) * sample;
    }
    return std::sqrt(sum / double(count));
}

QColor pixelAt(const QString& path, double seconds, int x, int y) {
    // The 2 x 2 crop comes back as 12 bytes of RGB, of which the first three are its top left
    // pixel.
    const auto raw =
        run(QStringLiteral("ffmpeg"),
            {"-nostdin", "-loglevel", "error", "-ss", QString::number(seconds), "-i", path,
             "-frames:v", "1", "-vf", QStringLiteral("crop=2:2:%1:%2").arg(x).arg(y), "-pix_fmt",
             "rgb24", "-f", "rawvideo", "-"});
    if (!raw || raw->size() < 3) return {};
    // Plain char may be signed: without the casts a channel of 200 would arrive as -56.
    return QColor(uint8_t((*raw)[0]), uint8_t((*raw)[1]), uint8_t((*raw)[2]));
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace exporttest
