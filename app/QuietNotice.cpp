/*
 * Keeps a single pending text and polls until the activity callback reports quiet: post() stores
 * the text and tries at once, and tryShow() either hands it on or schedules another try.
 */
#include "app/QuietNotice.h"

namespace lumvik {

QuietNotice::QuietNotice(Scheduler schedule, std::function<Activity()> activity,
                         std::function<void(const QString&)> show)
    : schedule_(std::move(schedule)),
      activity_(std::move(activity)),
      show_(std::move(show)),
      self_(std::make_shared<QuietNotice*>(this)) {}

QuietNotice::~QuietNotice() {
    *self_ = nullptr;
}

void QuietNotice::post(const QString& text) {
    if (text.isEmpty()) return;
    pending_ = text;
    tryShow();
}

void QuietNotice::tryShow() {
    if (pending_.isEmpty()) return;
    const Activity now = activity_ ? activity_() : Activity{};
    if (!now.busy && now.secondsSinceInput >= quietSeconds) {
        // Emptied before show_ runs, so a post() made from inside it is not lost.
        const QString text = std::exchange(pending_, QString());
        if (show_) show_(text);
        return;
    }
    // One retry waits at a time; a post() meanwhile only swaps the text.
    if (retrying_ || !schedule_) return;
    retrying_ = true;
    schedule_(retryMilliseconds, [weak = std::weak_ptr<QuietNotice*>(self_)] {
        const auto self = weak.lock();
        if (!self || !*self) return;
        (*self)->retrying_ = false;
        (*self)->tryShow();
    });
}

}  // namespace lumvik
