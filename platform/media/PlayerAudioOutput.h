#pragma once
// A player's sound: the composition's sound tracks mixed by AudioRenderer from a start time,
// played through Qt Multimedia's audio sink, feeding an AudioPlaybackClock so that the frames
// follow the sound. Until the clock is started the device is given silence, so sound and the
// first frame begin together.
//
// Threads: made, used and destroyed on the GUI thread (the sink pulls sound there); the clock it
// feeds may be read anywhere.

#include <QIODevice>
#include <QObject>
#include <memory>

#include "platform/media/AudioMix.h"
#include "platform/media/MutableComposition.h"
#include "platform/media/PlaybackClock.h"

class QAudioSink;

namespace platform::media {

class AudioRenderer;

class PlayerAudioOutput : public QObject {
    Q_OBJECT
  public:
    // Null when the composition has no sound or the machine has no sound device (or the
    // device refuses to start).
    static std::unique_ptr<PlayerAudioOutput> make(
        std::shared_ptr<const MutableComposition> composition, AudioMixPtr mix, Time from,
        float volume);
    ~PlayerAudioOutput() override;

    // Whether the machine has a sound device to play on.
    static bool hasDevice();

    std::shared_ptr<AudioPlaybackClock> clock() const { return clock_; }
    void setVolume(float volume);

  private:
    class Feed;
    PlayerAudioOutput() = default;

    std::shared_ptr<AudioPlaybackClock> clock_;
    std::unique_ptr<Feed> feed_;
    QAudioSink* sink_ = nullptr;  // child of this
};

}  // namespace platform::media
