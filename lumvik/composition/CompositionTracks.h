#pragma once
// The builder's track work: inserting content videos (repeating their asset range to fill their
// time), their sound, mask movies, the blank timing movie and music into one composition, with
// the audio-mix entries that go with the sounds. Used by one build on its thread.

#include <QString>
#include <optional>

#include "lumvik/model/ContentInfo.h"
#include "lumvik/model/MusicInfo.h"
#include "platform/media/AudioMix.h"
#include "platform/media/MutableComposition.h"

namespace lumvik {

// Every time of a build is made from seconds at this timescale.
platform::media::Time seconds(double value);

// The built movie's frame duration.
inline const platform::media::Time kFrameDuration = platform::media::Time::make(1, 30);

// What an insertion made: the composition video track, none when the media was left out, or the
// reason the insertion failed (which fails the build). unusable says why a file the project names
// gave nothing to insert (missing, unreadable, no picture in it).
struct VideoInsertion {
    std::optional<platform::media::TrackID> trackID;
    QString error;
    QString unusable;
};

class CompositionTracks {
  public:
    CompositionTracks(platform::media::MutableComposition& composition,
                      platform::media::MutableAudioMix& audioMix)
        : composition_(composition), audioMix_(audioMix) {}

    // A video track filled from at for remaining seconds by the content's asset range, repeated
    // and the last piece cut short (a last piece shorter than a frame is not started: the repeat
    // before it is stretched over its time, and its sound left silent); with withSound and a sound
    // in the asset, the same pieces of sound on an audio track, one audio-mix entry per piece. Left
    // out: a content whose asset range is not positive (it could never fill anything) or whose
    // asset has no video; unusable when the content names a file and has time to fill.
    VideoInsertion insertVideo(const ContentInfo& content, bool withSound, double remaining,
                               double at);
    // The movie at path from start for the visible length (at most its own length); its last
    // tenth of a second stretched to the end of the visible length. A movie shorter than that
    // tenth is inserted as it is. Left out: a movie without video.
    VideoInsertion insertMaskMovie(const QString& path, platform::media::Time start,
                                   platform::media::Time visibleLength);
    // A video track holding the whole movie at path stretched over [0, total); the track is made
    // (empty) even when the movie has no video.
    VideoInsertion insertBlankMovie(const QString& path, platform::media::Time total);
    // The music from its trim point at its start time, at its volume; the error text, or empty.
    // Left out: no file named, nothing asked for, or no usable sound (*unusable says why: none
    // in the file, or nothing of it left after the trim point).
    QString insertMusic(const MusicInfo& music, QString* unusable);

  private:
    platform::media::MutableComposition& composition_;
    platform::media::MutableAudioMix& audioMix_;
};

}  // namespace lumvik
