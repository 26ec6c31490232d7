#pragma once
// Decodes one sound track of a file into interleaved float samples at a given rate and channel
// count (libavcodec, then libswresample), from any position. Used by AudioRenderer, one reader per
// source track; one thread at a time.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/media/Asset.h"
#include "platform/media/Time.h"

namespace platform::media {

class AudioSourceReader {
  public:
    AudioSourceReader(const AssetTrack& track, int sampleRate, int channels);
    ~AudioSourceReader();
    AudioSourceReader(const AudioSourceReader&) = delete;
    AudioSourceReader& operator=(const AudioSourceReader&) = delete;

    // Empty while the track can be read; otherwise why not (one plain line). A reader that
    // failed gives silence.
    QString error() const;

    // The next read starts at sourceTime. speed is source seconds per output second: 2 plays
    // the source twice as fast (and an octave higher: a stretch resamples, it keeps no pitch).
    void seek(Time sourceTime, double speed = 1);
    // Appends frameCount sample frames to out; silence past the end of the track.
    void read(int64_t frameCount, std::vector<float>& out);

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::media
