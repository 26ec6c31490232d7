#pragma once
// Volumes of a composition's sound tracks, by composition track id. A track without parameters,
// and any time before a track's first volume setting, plays at volume 1. Set up on one thread,
// then only read (from any thread).

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/media/Asset.h"
#include "platform/media/Time.h"

namespace platform::media {

class AudioMixInputParameters {
  public:
    explicit AudioMixInputParameters(TrackID trackID = kInvalidTrackID) : trackID(trackID) {}

    // From atTime on (until a later setting) the track plays at volume.
    void setVolume(float volume, Time atTime) {
        const auto at = std::find_if(volumes_.begin(), volumes_.end(),
                                     [&](const VolumeSetting& s) { return atTime <= s.time; });
        if (at != volumes_.end() && at->time == atTime)
            at->volume = volume;
        else
            volumes_.insert(at, {atTime, volume});
    }
    // The volume in force at time t.
    float volumeAt(Time t) const {
        float volume = 1;
        for (const VolumeSetting& s : volumes_) {
            if (s.time > t) break;
            volume = s.volume;
        }
        return volume;
    }

    struct VolumeSetting {
        Time time;
        float volume;
    };
    // The settings in time order.
    const std::vector<VolumeSetting>& volumeSettings() const { return volumes_; }

    TrackID trackID;

  private:
    std::vector<VolumeSetting> volumes_;
};

struct AudioMix {
    std::vector<AudioMixInputParameters> inputParameters;

    // The parameters of a composition track: the first entry with its id, or null.
    const AudioMixInputParameters* parametersForTrack(TrackID trackID) const {
        for (const AudioMixInputParameters& p : inputParameters)
            if (p.trackID == trackID) return &p;
        return nullptr;
    }
};

using MutableAudioMix = AudioMix;
using MutableAudioMixInputParameters = AudioMixInputParameters;
using AudioMixPtr = std::shared_ptr<const AudioMix>;

}  // namespace platform::media
