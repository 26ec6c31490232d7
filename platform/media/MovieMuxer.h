#pragma once
// The FFmpeg side of MovieWriter: H.264 (libx264) and AAC encoders and a QuickTime or MPEG-4
// audio muxer over one open file. Synchronous and single-threaded: MovieWriter drives it from its
// encoding thread. Errors come back as one plain line.

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/media/MovieWriterSettings.h"

struct AVFrame;

namespace platform::media {

class MovieMuxer {
  public:
    // Opens filePath (created or truncated) and writes the header. nullptr with *error otherwise.
    static std::unique_ptr<MovieMuxer> open(const QString& filePath,
                                            const MovieWriterSettings& settings, QString* error);
    ~MovieMuxer();
    MovieMuxer(const MovieMuxer&) = delete;
    MovieMuxer& operator=(const MovieMuxer&) = delete;

    // Ticks per second of the video times given to writeVideo.
    int64_t videoTicksPerSecond() const;
    // Encodes a yuv420p frame of the movie's size (see FrameConverter), shown from pts for
    // duration ticks. pts must increase from call to call. The frame is not kept.
    bool writeVideo(AVFrame* frame, int64_t pts, int64_t duration, QString* error);
    // Encodes count interleaved values (settings.audio's channels per sample time) that follow
    // the previous ones.
    bool writeAudio(const float* values, size_t count, QString* error);
    // Drains the encoders, writes the trailer and closes the file.
    bool finish(QString* error);

  private:
    struct State;
    explicit MovieMuxer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace platform::media
