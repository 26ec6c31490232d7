/*
 * Measures elapsed play time from a monotonic clock, under a mutex. The audio variant switches
 * from its start time to the latest device report as soon as one arrives.
 */
#include "platform/media/PlaybackClock.h"

#include <algorithm>

namespace platform::media {

namespace {

double secondsBetween(std::chrono::steady_clock::time_point from,
                      std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

void SteadyPlaybackClock::start() {
    std::lock_guard lock(mutex_);
    origin_ = Clock::now();
    started_ = true;
}

bool SteadyPlaybackClock::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

double SteadyPlaybackClock::elapsed() const {
    std::lock_guard lock(mutex_);
    return started_ ? secondsBetween(origin_, Clock::now()) : 0;
}

void AudioPlaybackClock::start() {
    std::lock_guard lock(mutex_);
    origin_ = Clock::now();
    started_ = true;
    reported_ = false;
    taken_ = playedAtReport_ = last_ = 0;
}

bool AudioPlaybackClock::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

void AudioPlaybackClock::report(double takenSeconds, double bufferedSeconds) {
    std::lock_guard lock(mutex_);
    // Reports before start() are ignored, and start() clears earlier ones, so a new run begins at
    // zero.
    if (!started_) return;
    reported_ = true;
    reportedAt_ = Clock::now();
    taken_ = takenSeconds;
    playedAtReport_ = std::max(0.0, takenSeconds - bufferedSeconds);
}

double AudioPlaybackClock::elapsed() const {
    std::lock_guard lock(mutex_);
    if (!started_) return 0;
    const Clock::time_point now = Clock::now();
    double t = secondsBetween(origin_, now);
    // With 2.0 s taken and 0.5 s buffered, 1.5 s had played; 0.3 s later this gives 1.8, and from
    // 0.5 s on it holds at 2.0 until the next report.
    if (reported_) t = std::min(playedAtReport_ + secondsBetween(reportedAt_, now), taken_);
    // A report may put the time behind a value already returned; the clock then waits there.
    last_ = std::max(last_, t);
    return last_;
}

}  // namespace platform::media
