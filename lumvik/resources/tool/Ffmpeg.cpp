/*
 * Runs ffmpeg in two ways: as a shell pipe that takes raw frames or samples on its standard input,
 * and as a plain process for finished argument lists. MovieWriter opens its pipe on construction,
 * add writes frames in order, and finish closes the pipe and learns from the exit status whether
 * the movie was made. The program name is shared by all of them and has to be set before the first
 * one starts.
 */
#include "Ffmpeg.h"

#include <QProcess>
#include <QStringList>
#include <cstdio>

namespace content {

namespace {

QString& program() {
    static QString name = QStringLiteral("ffmpeg");
    return name;
}

// Makes one shell word of any text. A single quote inside closes the quoting, adds an escaped
// quote and opens it again, so it's becomes 'it'\''s'.
QString quoted(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

FILE* openPipe(const QStringList& arguments) {
    // Standard input carries the data, so -nostdin stops ffmpeg from reading it as key commands,
    // and -y overwrites old files because no question could be answered.
    QStringList words{quoted(program()), QStringLiteral("-nostdin"), QStringLiteral("-v"),
                      QStringLiteral("error"), QStringLiteral("-y")};
    for (const QString& argument : arguments) words << quoted(argument);
    return popen(words.join(QLatin1Char(' ')).toLocal8Bit().constData(), "w");
}

}  // namespace

void setFfmpegProgram(const QString& name) {
    program() = name;
}

MovieWriter::MovieWriter(const QString& path, int width, int height, int fps, int crf)
    : path_(path), width_(width), height_(height) {
    // Options before "-i -" describe the input: raw video has no header, so size, pixel order and
    // rate must be given. The later ones set the output; yuv420p stores colour at half size both
    // ways, hence the even dimensions.
    pipe_ = openPipe({"-f",
                      "rawvideo",
                      "-pix_fmt",
                      "bgra",
                      "-s",
                      QStringLiteral("%1x%2").arg(width).arg(height),
                      "-r",
                      QString::number(fps),
                      "-i",
                      "-",
                      "-an",
                      "-c:v",
                      "libx264",
                      "-preset",
                      "veryfast",
                      "-crf",
                      QString::number(crf),
                      "-pix_fmt",
                      "yuv420p",
                      "-movflags",
                      "+faststart",
                      path});
    if (!pipe_) failed_ = true;
}

MovieWriter::~MovieWriter() {
    finish();
}

void MovieWriter::add(const QImage& frame) {
    // After a failure further frames are dropped, and finish reports the error once.
    if (!pipe_ || failed_) return;
    QImage image = frame;
    if (image.size() != QSize(width_, height_))
        image = image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Both accepted formats lie in memory as blue, green, red, alpha on a little-endian machine,
    // which is the bgra promised to ffmpeg. Others, such as premultiplied images, are converted.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < height_ && !failed_; ++y) {
        const size_t bytes = size_t(width_) * 4;
        if (fwrite(image.constScanLine(y), 1, bytes, pipe_) != bytes) failed_ = true;
    }
}

bool MovieWriter::finish() {
    // A second call, such as the one from the destructor, only returns the remembered result.
    if (!pipe_) return !failed_;
    // pclose waits until ffmpeg has written the end of the file, so the movie is complete only
    // after this.
    const int status = pclose(pipe_);
    pipe_ = nullptr;
    if (status != 0) failed_ = true;
    if (failed_) fprintf(stderr, "lumvik-content: ffmpeg failed on %s\n", qPrintable(path_));
    return !failed_;
}

bool writeAudio(const QString& path, const std::vector<int16_t>& stereo, int rate) {
    FILE* pipe = openPipe({"-f", "s16le", "-ar", QString::number(rate), "-ac", "2", "-i", "-",
                           "-c:a", "aac", "-b:a", "112k", "-movflags", "+faststart", path});
    if (!pipe) return false;
    const size_t written = fwrite(stereo.data(), sizeof(int16_t), stereo.size(), pipe);
    // pclose comes first in the condition so that the pipe is closed even after a short write. The
    // sizes count single samples, two for each stereo moment.
    const bool ok = pclose(pipe) == 0 && written == stereo.size();
    if (!ok) fprintf(stderr, "lumvik-content: ffmpeg failed on %s\n", qPrintable(path));
    return ok;
}

bool runFfmpeg(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The arguments go to the process as a list without a shell, so they need no quoting here.
    process.start(program(), QStringList{"-nostdin", "-v", "error", "-y"} + arguments);
    // -1 waits without a time limit; the call also returns false when the program could not be
    // started.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        fprintf(stderr, "lumvik-content: ffmpeg %s failed\n", qPrintable(arguments.join(' ')));
        return false;
    }
    return true;
}

}  // namespace content
