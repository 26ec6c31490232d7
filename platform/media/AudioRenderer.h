#pragma once
// The sound of a composition: every audio track's segments decoded, resampled to one rate and
// channel count, placed at their composition times (empty segments and gaps are silent), scaled
// by the audio mix's volume of their track, summed and clipped to [-1, 1].
//
// Pulled in consecutive chunks that follow the video: render(range) covers the sample frames
// [round(start · rate), round(end · rate)), so ranges that meet give samples that meet. A chunk
// that does not continue the previous one seeks. A stretched segment (scaleTimeRange) is
// resampled to its new length, so its pitch changes with its speed.
//
// One thread at a time; the composition and the mix are only read.

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "platform/media/AudioMix.h"
#include "platform/media/MutableComposition.h"

namespace platform::media {

class AudioSourceReader;

class AudioRenderer {
  public:
    static constexpr int kDefaultSampleRate = 44100;
    static constexpr int kDefaultChannels = 2;

    AudioRenderer(std::shared_ptr<const MutableComposition> composition, AudioMixPtr mix,
                  int sampleRate = kDefaultSampleRate, int channels = kDefaultChannels);
    ~AudioRenderer();
    AudioRenderer(const AudioRenderer&) = delete;
    AudioRenderer& operator=(const AudioRenderer&) = delete;

    int sampleRate() const { return sampleRate_; }
    int channelCount() const { return channels_; }
    // Whether the composition has an audio track with at least one non-empty segment.
    bool hasAudio() const;

    // Interleaved samples for range (see above).
    std::vector<float> render(const TimeRange& range);

    // The first source whose sound could not be read (it plays as silence); empty when none.
    QString error() const { return error_; }

  private:
    struct TrackState;
    int64_t sampleAt(Time t) const;
    void renderTrack(TrackState& track, int64_t from, int64_t to, std::vector<float>& mix);
    void renderSegment(TrackState& track, size_t index, int64_t from, int64_t to,
                       std::vector<float>& out);

    std::shared_ptr<const MutableComposition> composition_;
    AudioMixPtr mix_;
    int sampleRate_, channels_;
    std::vector<std::unique_ptr<TrackState>> tracks_;
    QString error_;
};

}  // namespace platform::media
