// The publishers that follow the page's player while it plays.
#include <QPointer>
#include <QTimer>

#include "lumvik/player/WebVideoPlayer.h"

namespace lumvik::player {

namespace {

// Delivers a value only when it differs from the one delivered before.
template <typename T>
std::function<void(const EvaluationResult<T>&)> deliverChanged(
    std::shared_ptr<std::optional<T>> last, std::function<void(const T&)> sink) {
    // Each query gets a new callback, so the last value is shared between them through the
    // pointer. It starts empty, which differs from any value, so the first success is delivered.
    // Failures are dropped and leave it alone: the answers 1, 1, failure, 1, 2 deliver 1 and 2.
    return [last, sink](const EvaluationResult<T>& result) {
        if (!result.succeeded() || *last == result.value()) return;
        *last = result.value();
        sink(result.value());
    };
}

}  // namespace

// Runs the query on a timer while the player plays, with separate ticks and a separate last value
// for each subscription. The interval is in seconds: 0.5 becomes 500 ms.
template <typename T>
Publisher<T> WebVideoPlayer::timedPublisher(double updateInterval,
                                            void (WebVideoPlayer::*query)(Completion<T>)) {
    QPointer<WebVideoPlayer> self(this);
    // The publisher may outlive the player. The QPointer is then null, and subscribing gives an
    // empty Subscription.
    return Publisher<T>{[self, updateInterval, query](std::function<void(const T&)> sink) {
        if (!self) return Subscription();
        struct Ticks {
            QTimer timer;
            bool waiting = false;  // ticks that come while not playing fold into this one
            std::shared_ptr<std::optional<T>> last = std::make_shared<std::optional<T>>();
            Subscription playing;
        };
        auto ticks = std::make_shared<Ticks>();
        // The callbacks hold the ticks weakly, because ticks owns the playing subscription and a
        // strong reference in its callback would form a cycle that is never freed.
        std::weak_ptr<Ticks> weakTicks = ticks;
        auto ask = [self, query, sink, weakTicks] {
            auto t = weakTicks.lock();
            if (self && t) (self.data()->*query)(deliverChanged<T>(t->last, sink));
        };
        auto tick = [self, weakTicks, ask] {
            auto t = weakTicks.lock();
            if (!self || !t || t->waiting) return;
            if (self->isPlaying())
                ask();
            else
                t->waiting = true;
        };
        // Answers a waiting tick as soon as playback starts, without waiting for the timer. With a
        // 0.5 s interval, three ticks during a pause lead to one query here.
        ticks->playing =
            self->playbackStatePublisher().subscribe([weakTicks, ask](const PlaybackState& state) {
                auto t = weakTicks.lock();
                if (!t || state != PlaybackState::playing || !t->waiting) return;
                t->waiting = false;
                ask();
            });
        ticks->timer.setTimerType(Qt::PreciseTimer);
        ticks->timer.setInterval(int(updateInterval * 1000));
        QObject::connect(&ticks->timer, &QTimer::timeout, tick);
        ticks->timer.start();
        // The first query does not wait for a whole interval. If the player is not playing yet,
        // this tick is left waiting for the playing state.
        tick();
        // This closure keeps the ticks, and with them the timer and the state subscription, alive
        // after the function returns.
        return Subscription([ticks] { ticks->timer.stop(); });
    }};
}

// Uses no timer: the query runs each time the playing state is reported. Resuming after a pause
// asks again, but an unchanged answer is not delivered twice.
template <typename T>
Publisher<T> WebVideoPlayer::onPlayingPublisher(void (WebVideoPlayer::*query)(Completion<T>)) {
    QPointer<WebVideoPlayer> self(this);
    return Publisher<T>{[self, query](std::function<void(const T&)> sink) {
        if (!self) return Subscription();
        auto last = std::make_shared<std::optional<T>>();
        return self->playbackStatePublisher().subscribe(
            [self, query, sink, last](const PlaybackState& state) {
                if (self && state == PlaybackState::playing)
                    (self.data()->*query)(deliverChanged<T>(last, sink));
            });
    }};
}

Publisher<double> WebVideoPlayer::currentTimePublisher(double updateInterval) {
    return timedPublisher<double>(updateInterval, &WebVideoPlayer::getCurrentTime);
}

Publisher<double> WebVideoPlayer::videoLoadedFractionPublisher(double updateInterval) {
    return timedPublisher<double>(updateInterval, &WebVideoPlayer::getVideoLoadedFraction);
}

Publisher<WebVideoPlayer::PlaybackMetadata> WebVideoPlayer::playbackMetadataPublisher() {
    return onPlayingPublisher<PlaybackMetadata>(&WebVideoPlayer::getPlaybackMetadata);
}

Publisher<double> WebVideoPlayer::durationPublisher() {
    return onPlayingPublisher<double>(&WebVideoPlayer::getDuration);
}

}  // namespace lumvik::player
