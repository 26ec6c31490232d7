#include "platform/media/Player.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <cmath>

#include "platform/foundation/QueuedCall.h"
#include "platform/media/PlayerAudioOutput.h"
#include "platform/media/PlayerWorker.h"
#include "platform/media/Teardown.h"

namespace platform::media {

// QT_LOGGING_RULES="lumvik.player.debug=true" logs each frame shown (its item, the worker that
// drew it and its time) and each request, to follow what the screen showed and why.
Q_LOGGING_CATEGORY(playerLog, "lumvik.player", QtWarningMsg)

Player::Player(PlayerItemPtr item, QObject* parent) : QObject(parent) {
    if (item) replaceCurrentItemWithPlayerItem(std::move(item));
}

Player::~Player() {
    retireWorker();
    audio_.reset();
    if (item_) {
        item_->time_ = position_;
        item_->player_ = nullptr;
    }
}

void Player::replaceCurrentItemWithPlayerItem(PlayerItemPtr item) {
    if (item == item_) return;
    if (worker_) {
        const PlayerWorker::Statistics done = worker_->statistics();
        earlier_.shown += done.shown;
        earlier_.dropped += done.dropped;
    }
    const Time leftAt = currentTime();
    retireWorker();
    audio_.reset();
    {
        std::lock_guard lock(offerMutex_);
        offered_.reset();  // a frame of the old item not yet shown
    }
    if (item_) {
        item_->time_ = leftAt;
        item_->player_ = nullptr;
    }
    // Seeks of the old item can no longer finish.
    if (!failSeeks()) return;
    pendingSeek_ = 0;
    failure_.clear();

    item_ = std::move(item);
    position_ = Time::zero();
    if (!item_) return;
    if (item_->player_ && item_->player_ != this)
        item_->player_->replaceCurrentItemWithPlayerItem(nullptr);
    item_->player_ = this;
    position_ = maxTime(item_->time_, Time::zero());
    startWorker();
    // The new item's frame at its time shows, playing or not.
    sendRequest(true);
}

void Player::retireWorker() {
    if (!worker_) return;
    // Its callbacks reach this player: cut them now; the rest of its end (threads joined,
    // decoders and compositor freed) takes long and is no work for the GUI thread.
    worker_->stopReporting();
    destroyAside(std::move(worker_));
}

void Player::startWorker() {
    if (!item_->error().isEmpty()) {
        failure_ = item_->error();
        return;
    }
    const VideoCompositionPtr video = item_->effectiveVideoComposition();
    if (!video) {
        failure_ = QCoreApplication::translate("Media", "The item has no picture to show");
        return;
    }
    // The worker is stopped before this player goes, and queued calls die with the player.
    // Calls it queued that arrive after it was replaced are an older item's: dropped.
    const uint64_t worker = ++workerCount_;
    PlayerWorker::Callbacks callbacks;
    callbacks.frame = [this, worker](PixelBufferPtr frame, Time time) {
        offerFrame(std::move(frame), time, worker);
    };
    callbacks.seekDone = [this, worker](uint64_t id) {
        platform::foundation::postCall(this, [this, worker, id] {
            if (worker == workerCount_) finishSeek(id, true);
        });
    };
    callbacks.reachedEnd = [this](uint64_t generation) {
        platform::foundation::postCall(this, [this, generation] { reachEnd(generation); });
    };
    callbacks.failed = [this, worker](QString error) {
        platform::foundation::postCall(this, [this, worker, error] {
            if (worker == workerCount_) failure_ = error;
        });
    };
    worker_ = std::make_unique<PlayerWorker>(item_->asset(), video, budget_, std::move(callbacks));
}

void Player::sendRequest(bool showFrame, uint64_t seekID) {
    if (!worker_) return;
    PlayerWorker::Request request;
    request.generation = ++generation_;
    request.position = position_;
    request.rate = rate_;
    request.showFrame = showFrame;
    request.seekID = seekID;
    qCDebug(playerLog,
            "%p asks item %p worker %llu generation %llu at %.4f rate %g show %d seek %llu",
            static_cast<void*>(this), static_cast<void*>(item_.get()),
            static_cast<unsigned long long>(workerCount_),
            static_cast<unsigned long long>(request.generation), position_.seconds(), double(rate_),
            int(showFrame), static_cast<unsigned long long>(seekID));
    audio_.reset();
    if (rate_ > 0) {
        // Sound plays at its own speed only: another rate follows the steady clock, silent.
        if (rate_ == 1 && item_)
            audio_ = PlayerAudioOutput::make(item_->asset(), item_->audioMix, position_, volume_);
        if (audio_)
            request.clock = audio_->clock();
        else
            request.clock = std::make_shared<SteadyPlaybackClock>();
    }
    worker_->request(std::move(request));
}

void Player::setRate(float rate) {
    if (!std::isfinite(rate) || rate < 0) rate = 0;
    if (rate == rate_) return;
    const bool stops = rate_ > 0 && rate == 0;
    position_ = currentTime();
    rate_ = rate;
    // Paused, the picture is the frame at the paused time, drawn from the item as it is now: the
    // last frame played may be older (late frames are dropped) or of a state since changed.
    sendRequest(pendingSeek_ != 0 || stops, pendingSeek_);
    updateObserverTimers();
    emit rateChanged();
}

void Player::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (audio_) audio_->setVolume(volume_);
}

QString Player::error() const {
    return failure_;
}

Time Player::currentTime() const {
    if (rate_ > 0 && worker_)
        if (const auto playing = worker_->playingTime()) return *playing;
    return position_;
}

void Player::seekToTime(Time time, Time, Time, std::function<void(bool)> completion) {
    if (!item_ || !worker_ || !time.isValid()) {
        if (completion) completion(false);
        return;
    }
    if (time.isNegativeInfinity() || time < Time::zero()) time = Time::zero();
    if (time.isPositiveInfinity() || time > item_->duration()) time = item_->duration();
    // An older seek still waiting for its frame is overtaken.
    if (!failSeeks()) {
        if (completion) completion(false);
        return;
    }
    const uint64_t id = ++seekCount_;
    if (completion) completions_[id] = std::move(completion);
    pendingSeek_ = id;
    position_ = time;
    sendRequest(true, id);
}

void Player::seekToTime(Time time, std::function<void(bool)> completion) {
    seekToTime(time, Time::zero(), Time::zero(), std::move(completion));
}

void Player::finishSeek(uint64_t seekID, bool finished) {
    if (seekID == pendingSeek_) pendingSeek_ = 0;
    const auto it = completions_.find(seekID);
    if (it != completions_.end()) {
        auto completion = std::move(it->second);
        completions_.erase(it);
        const QPointer<Player> alive(this);
        if (completion) completion(finished);
        if (!alive) return;
    }
    if (finished) tickObservers();
}

bool Player::failSeeks() {
    const QPointer<Player> alive(this);
    for (auto& [id, completion] : std::exchange(completions_, {}))
        if (completion) completion(false);
    return alive;
}

void Player::reachEnd(uint64_t generation) {
    if (generation != generation_ || !item_) return;
    position_ = item_->duration();
    const PlayerItemPtr item = item_;  // a rate observer may destroy this player
    if (actionAtItemEnd == ActionAtItemEnd::pause && rate_ != 0) {
        rate_ = 0;
        audio_.reset();
        updateObserverTimers();
        emit rateChanged();
    }
    emit PlayerItemNotifier::shared().didPlayToEndTime(item.get());
}

void Player::offerFrame(PixelBufferPtr frame, Time time, uint64_t worker) {
    {
        std::lock_guard lock(offerMutex_);
        offered_ = std::move(frame);
        offeredTime_ = time;
        offeredWorker_ = worker;
        if (deliveryPosted_) return;
        deliveryPosted_ = true;
    }
    platform::foundation::postCall(this, [this] { deliverFrame(); });
}

void Player::deliverFrame() {
    PixelBufferPtr frame;
    Time time;
    uint64_t worker = 0;
    {
        std::lock_guard lock(offerMutex_);
        frame = std::move(offered_);
        time = offeredTime_;
        worker = offeredWorker_;
        deliveryPosted_ = false;
    }
    if (!frame) return;
    qCDebug(playerLog, "%p shows item %p worker %llu time %.4f rate %g", static_cast<void*>(this),
            static_cast<void*>(item_.get()), static_cast<unsigned long long>(worker),
            time.seconds(), double(rate_));
    frame_ = std::move(frame);
    frameTime_ = time;
    emit frameChanged();
}

Player::ObserverToken Player::addPeriodicTimeObserver(Time interval, TimeObserver observer) {
    auto* timer = new QTimer(this);
    const double seconds = interval.isNumeric() ? interval.seconds() : 0;
    timer->setInterval(std::max(10, int(std::lround(seconds * 1000))));
    connect(timer, &QTimer::timeout, this, [this, timer] {
        const auto it = observers_.find(timer);
        if (it != observers_.end() && it->second) it->second(currentTime());
    });
    observers_[timer] = std::move(observer);
    updateObserverTimers();
    return timer;
}

void Player::removeTimeObserver(ObserverToken token) {
    if (observers_.erase(token)) delete token;
}

void Player::updateObserverTimers() {
    for (auto& [timer, observer] : observers_) {
        if (rate_ > 0 && !timer->isActive())
            timer->start();
        else if (rate_ == 0)
            timer->stop();
    }
}

void Player::tickObservers() {
    std::vector<QTimer*> timers;
    for (auto& [timer, observer] : observers_) timers.push_back(timer);
    const QPointer<Player> alive(this);
    for (QTimer* timer : timers) {
        if (!alive) return;
        const auto it = observers_.find(timer);  // an observer may remove another
        if (it != observers_.end() && it->second) it->second(currentTime());
    }
}

Player::Statistics Player::statistics() const {
    Statistics total = earlier_;
    if (worker_) {
        const PlayerWorker::Statistics now = worker_->statistics();
        total.shown += now.shown;
        total.dropped += now.dropped;
    }
    return total;
}

}  // namespace platform::media
