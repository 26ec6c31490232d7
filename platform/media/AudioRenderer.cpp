/*
 * Mixes a composition's audio tracks on the output's sample grid. The constructor copies each
 * track's segments and turns volume times into sample indexes. render then adds track after track
 * into one zeroed buffer: renderTrack cuts the segments to the chunk and applies the volume,
 * renderSegment fetches their samples from a reader. Readers and the end of the last read stay in
 * TrackState between calls, which lets consecutive chunks read on without a seek.
 */
#include "platform/media/AudioRenderer.h"

#include <algorithm>

#include "platform/media/AudioSourceReader.h"

namespace platform::media {

struct AudioRenderer::TrackState {
    TrackID trackID = kInvalidTrackID;
    std::vector<CompositionTrackSegment> segments;
    std::vector<std::pair<int64_t, float>> volumes;  // from this sample on, this volume
    // Made on first use; segments of the same source track share one reader, and so its position.
    std::map<const AssetTrack*, std::unique_ptr<AudioSourceReader>> readers;
    size_t segment = SIZE_MAX;  // the segment the last read ended in
    int64_t nextSample = -1;    // where that read ended

    // Needs volumes in time order, as the loop stops at the first later entry. With (0, 0.5) and
    // (44100, 0.8), sample 44099 gives 0.5 and 44100 gives 0.8.
    float volumeAt(int64_t sample) const {
        float volume = 1;
        for (const auto& [from, value] : volumes) {
            if (from > sample) break;
            volume = value;
        }
        return volume;
    }
};

AudioRenderer::AudioRenderer(std::shared_ptr<const MutableComposition> composition, AudioMixPtr mix,
                             int sampleRate, int channels)
    : composition_(std::move(composition)),
      mix_(std::move(mix)),
      sampleRate_(std::max(sampleRate, 1)),
      channels_(std::max(channels, 1)) {
    // Without a composition there are no tracks, and render gives plain silence.
    if (!composition_) return;
    for (const CompositionTrackPtr& track : composition_->tracksWithMediaType(MediaType::audio)) {
        auto state = std::make_unique<TrackState>();
        state->trackID = track->trackID();
        state->segments = track->segments();
        if (const AudioMixInputParameters* p =
                mix_ ? mix_->parametersForTrack(state->trackID) : nullptr)
            for (const auto& setting : p->volumeSettings())
                state->volumes.emplace_back(sampleAt(setting.time), setting.volume);
        tracks_.push_back(std::move(state));
    }
}

AudioRenderer::~AudioRenderer() = default;

bool AudioRenderer::hasAudio() const {
    for (const auto& track : tracks_)
        for (const CompositionTrackSegment& segment : track->segments)
            if (!segment.isEmpty()) return true;
    return false;
}

// Every edge goes through this same rounding, so segments that meet share a sample edge. At 44100
// Hz, 0.5 s is sample 22050.
int64_t AudioRenderer::sampleAt(Time t) const {
    if (!t.isNumeric()) return t.isPositiveInfinity() ? INT64_MAX : 0;
    return t.convertScale(sampleRate_, Rounding::nearest).value;
}

std::vector<float> AudioRenderer::render(const TimeRange& range) {
    const int64_t from = sampleAt(range.start);
    const int64_t to = sampleAt(range.end());
    if (!range.isValid() || to <= from) return {};
    std::vector<float> mix(size_t(to - from) * channels_, 0.0f);
    for (auto& track : tracks_) renderTrack(*track, from, to, mix);
    // Clipped only after all tracks are summed: 0.8 + 0.7 - 0.6 must give 0.9, not the 0.4 that
    // clipping midway would leave.
    for (float& sample : mix) sample = std::clamp(sample, -1.0f, 1.0f);
    return mix;
}

void AudioRenderer::renderTrack(TrackState& track, int64_t from, int64_t to,
                                std::vector<float>& mix) {
    std::vector<float> piece;
    for (size_t i = 0; i < track.segments.size(); ++i) {
        const CompositionTrackSegment& segment = track.segments[i];
        // The part of the segment inside the chunk: for chunk [1000, 2000) and segment [1500,
        // 3000), x is 1500 and y 2000, written from frame 500 of mix.
        const int64_t x = std::max(from, sampleAt(segment.targetRange.start));
        const int64_t y = std::min(to, sampleAt(segment.targetRange.end()));
        if (segment.isEmpty() || y <= x) continue;
        piece.clear();
        renderSegment(track, i, x, y, piece);
        float* out = mix.data() + size_t(x - from) * channels_;
        for (int64_t n = 0; n < y - x; ++n) {
            const float volume = track.volumeAt(x + n);
            for (int c = 0; c < channels_; ++c)
                out[n * channels_ + c] += volume * piece[size_t(n * channels_ + c)];
        }
    }
}

void AudioRenderer::renderSegment(TrackState& track, size_t index, int64_t from, int64_t to,
                                  std::vector<float>& out) {
    const CompositionTrackSegment& segment = track.segments[index];
    std::unique_ptr<AudioSourceReader>& reader = track.readers[segment.sourceTrack.get()];
    if (!reader) {
        reader = std::make_unique<AudioSourceReader>(*segment.sourceTrack, sampleRate_, channels_);
        // A new reader has no earlier read to continue; SIZE_MAX matches no segment, which forces
        // the seek below.
        track.segment = SIZE_MAX;
    }
    // A segment that continues the previous one's source where it ended needs no seek.
    const bool continues =
        track.nextSample == from &&
        (track.segment == index ||
         (index > 0 && track.segment == index - 1 &&
          track.segments[index - 1].sourceTrack == segment.sourceTrack &&
          track.segments[index - 1].sourceRange.end() == segment.sourceRange.start &&
          track.segments[index - 1].sourceRange.duration ==
              track.segments[index - 1].targetRange.duration &&
          segment.sourceRange.duration == segment.targetRange.duration));
    if (!continues) {
        // A segment placed at 10 s for 4 s, from source 3 s for 8 s, has speed 2; a read from 11 s
        // is 1 s into it and seeks to source 5 s.
        const double target = segment.targetRange.duration.seconds();
        const double speed = target > 0 ? segment.sourceRange.duration.seconds() / target : 1;
        const double into = (Time::make(from, sampleRate_) - segment.targetRange.start).seconds();
        const Time source =
            segment.sourceRange.start + Time::withSeconds(into * speed, 1'000'000'000);
        reader->seek(source, speed);
    }
    // Appends exactly to - from frames, padded with silence, so renderTrack can index piece
    // without checking its size.
    reader->read(to - from, out);
    track.segment = index;
    track.nextSample = to;
    if (error_.isEmpty() && !reader->error().isEmpty()) error_ = reader->error();
}

}  // namespace platform::media
