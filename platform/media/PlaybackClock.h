#pragma once
// The clock a player's frames follow: seconds since the first frame of a run was shown. The
// sound output is the clock when there is sound to play and a device to play it on; otherwise a
// steady clock.
//
// Threads: any thread (the player's worker starts and reads it, the sound output feeds it).

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform::media {

class PlaybackClock {
  public:
    virtual ~PlaybackClock() = default;
    // Starts counting from zero.
    virtual void start() = 0;
    virtual bool isStarted() const = 0;
    // Seconds since start(); 0 before.
    virtual double elapsed() const = 0;
};

class SteadyPlaybackClock : public PlaybackClock {
  public:
    void start() override;
    bool isStarted() const override;
    double elapsed() const override;

  private:
    using Clock = std::chrono::steady_clock;
    mutable std::mutex mutex_;
    bool started_ = false;
    Clock::time_point origin_;
};

// Follows the samples a sound device has taken: each time the device takes samples it reports
// how much sound it has taken in all and how much of that still waits in its buffer; between
// reports the time runs on steadily, never past the sound taken. Until the first report it is a
// steady clock, so a device that never asks for sound still lets the frames play.
class AudioPlaybackClock : public PlaybackClock {
  public:
    void start() override;
    bool isStarted() const override;
    double elapsed() const override;
    // From the sound output: seconds of sound taken since start and seconds still buffered.
    void report(double takenSeconds, double bufferedSeconds);

  private:
    using Clock = std::chrono::steady_clock;
    mutable std::mutex mutex_;
    bool started_ = false;
    bool reported_ = false;
    Clock::time_point origin_;
    Clock::time_point reportedAt_;
    double taken_ = 0, playedAtReport_ = 0;
    mutable double last_ = 0;  // never runs backwards
};

}  // namespace platform::media
