#pragma once
// Hands pictures and sound to the ffmpeg command, which encodes them: a movie writer takes frames
// drawn with Qt, the sound writer takes samples made here. Each writer owns one ffmpeg process and
// is used by one thread.

#include <QImage>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace content {

// The ffmpeg program to run (a path, or a name looked up in PATH). Set once before any writer.
void setFfmpegProgram(const QString& program);

class MovieWriter {
  public:
    // An H.264 movie of width x height at fps frames a second; crf sets the quality (lower is
    // better). Width and height must be even.
    MovieWriter(const QString& path, int width, int height, int fps = 30, int crf = 26);
    ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Appends one frame; a frame of another size or format is converted first.
    void add(const QImage& frame);
    // Closes the movie; false (with one line on stderr) when ffmpeg failed.
    bool finish();

  private:
    FILE* pipe_ = nullptr;
    QString path_;
    int width_ = 0, height_ = 0;
    bool failed_ = false;
};

// Encodes interleaved 16-bit stereo samples at rate as AAC in an .m4a file.
bool writeAudio(const QString& path, const std::vector<int16_t>& stereo, int rate);

// Runs ffmpeg with the given arguments (after "-v error -y"); false on failure.
bool runFfmpeg(const QStringList& arguments);

}  // namespace content
