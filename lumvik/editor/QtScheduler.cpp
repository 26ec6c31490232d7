/*
 * Turns the editor's deferred steps into Qt events. Queued calls and single shots hang on one
 * context object, while repeating timers are kept in a map under the number handed out for
 * stopping them.
 */
#include "lumvik/editor/QtScheduler.h"

#include <cmath>

namespace lumvik {

QtScheduler::QtScheduler() = default;

QtScheduler::~QtScheduler() {
    // The timers are made without a parent, so nothing else deletes them.
    for (auto& [id, timer] : timers_) delete timer;
}

void QtScheduler::post(std::function<void()> step) {
    QMetaObject::invokeMethod(&context_, std::move(step), Qt::QueuedConnection);
}

void QtScheduler::postAfter(double seconds, std::function<void()> step) {
    QTimer::singleShot(int(std::lround(seconds * 1000)), &context_, std::move(step));
}

int QtScheduler::startRepeating(double interval, std::function<void()> step) {
    auto* timer = new QTimer;
    timer->setInterval(int(std::lround(interval * 1000)));
    QObject::connect(timer, &QTimer::timeout, &context_, std::move(step));
    timer->start();
    const int id = nextId_++;
    timers_[id] = timer;
    return id;
}

void QtScheduler::stopRepeating(int id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->stop();
    // A step may stop its own timer, which therefore has to outlive the running signal.
    it->second->deleteLater();
    timers_.erase(it);
}

}  // namespace lumvik
