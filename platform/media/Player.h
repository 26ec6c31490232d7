#pragma once
// Plays one item at a time: a movie file or a composition drawn by its video composition. The
// frames come from the frame pipeline on a worker thread; the newest one on time is shown (see
// currentFrame and frameChanged) and late ones are dropped. The clock is the sound output when
// the item has sound, the rate is 1 and the machine has a sound device; a steady clock
// otherwise, so a machine without sound plays just the same.
//
// Seeks are exact: the frame at the target itself is drawn (for a composition, from the layers
// as they are now, so seeking again redraws after an edit); the tolerances are accepted for the
// callers' sake but never widen a seek. A newer seek finishes an older unfinished one with false.
//
// Threads: the GUI thread only. Time observers, seek completions, frameChanged and the
// end-of-item notification all come on the GUI thread; any of them may destroy the player.

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/media/DecoderBudget.h"
#include "platform/media/PixelBuffer.h"
#include "platform/media/PlayerItem.h"

namespace platform::media {

class PlayerWorker;
class PlayerAudioOutput;
class PlaybackClock;

class Player : public QObject {
    Q_OBJECT
  public:
    // What happens when the current item plays to its end (after the notification).
    enum class ActionAtItemEnd { pause, none };
    struct Statistics {
        int shown = 0;    // frames shown while playing
        int dropped = 0;  // frames of the played stretches that were never shown
    };
    using TimeObserver = std::function<void(Time)>;
    using ObserverToken = QTimer*;

    explicit Player(PlayerItemPtr item = nullptr, QObject* parent = nullptr);
    ~Player() override;

    PlayerItemPtr currentItem() const { return item_; }
    // Keeps the rate: a playing player plays the new item from its start time.
    void replaceCurrentItemWithPlayerItem(PlayerItemPtr item);

    void play() { setRate(defaultRate); }
    void pause() { setRate(0); }
    float rate() const { return rate_; }
    // 0 pauses; a positive rate plays (negative rates are not supported and pause).
    void setRate(float rate);
    float defaultRate = 1;
    ActionAtItemEnd actionAtItemEnd = ActionAtItemEnd::pause;
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Empty while all is well; the item's or the pipeline's failure otherwise.
    QString error() const;

    Time currentTime() const;
    void seekToTime(Time time, Time toleranceBefore, Time toleranceAfter,
                    std::function<void(bool finished)> completion = {});
    void seekToTime(Time time, std::function<void(bool finished)> completion = {});

    // Calls observer with the current time every interval while the rate is not 0 (at most
    // every 10 ms: nothing on a screen moves faster), and once after each finished seek.
    ObserverToken addPeriodicTimeObserver(Time interval, TimeObserver observer);
    void removeTimeObserver(ObserverToken token);

    // The newest frame shown (null before the first) and the item time it was drawn for.
    PixelBufferPtr currentFrame() const { return frame_; }
    Time currentFrameTime() const { return frameTime_; }
    Statistics statistics() const;
    // Whether the clock of the current run is the sound output.
    bool isClockedBySound() const { return audio_ != nullptr; }

    // Gives every frame's decoding a token of budget (many small previews at once); null
    // (the default) decodes freely. Applies from the next item.
    void setDecoderBudget(std::shared_ptr<DecoderBudget> budget) { budget_ = std::move(budget); }

  signals:
    void frameChanged();
    void rateChanged();

  private:
    void startWorker();
    void retireWorker();
    void sendRequest(bool showFrame, uint64_t seekID = 0);
    void offerFrame(PixelBufferPtr frame, Time time, uint64_t worker);  // worker thread
    void deliverFrame();
    void finishSeek(uint64_t seekID, bool finished);
    // Finishes every waiting seek with false; false when a completion destroyed this player.
    bool failSeeks();
    void reachEnd(uint64_t generation);
    void tickObservers();
    void updateObserverTimers();

    PlayerItemPtr item_;
    std::unique_ptr<PlayerWorker> worker_;
    std::unique_ptr<PlayerAudioOutput> audio_;
    std::shared_ptr<DecoderBudget> budget_;
    float rate_ = 0;
    float volume_ = 1;
    Time position_ = Time::zero();  // the time while paused
    uint64_t generation_ = 0;
    uint64_t workerCount_ = 0;  // workers started, the current one last
    uint64_t seekCount_ = 0;
    uint64_t pendingSeek_ = 0;  // the seek whose frame is still to come; 0 none
    std::map<uint64_t, std::function<void(bool)>> completions_;
    QString failure_;
    PixelBufferPtr frame_;
    Time frameTime_ = Time::invalid();
    std::map<QTimer*, TimeObserver> observers_;

    // Frames offered by the worker, handed to the GUI thread one posted call at a time.
    std::mutex offerMutex_;
    PixelBufferPtr offered_;
    Time offeredTime_;
    uint64_t offeredWorker_ = 0;
    bool deliveryPosted_ = false;
    Statistics earlier_;  // of the workers of earlier items
};

}  // namespace platform::media
