/*
 * Keeps the waiting flag and the folded step in shared state, which the scheduled call watches
 * only weakly. A request runs or is folded by that flag, a folded run at the interval's end opens
 * the next interval, and a flush empties the state early.
 */
#include "lumvik/editor/Throttle.h"

namespace lumvik {

struct Throttle::State {
    bool waiting = false;           // within an interval after a run
    std::function<void()> pending;  // folded request
};

Throttle::Throttle(std::shared_ptr<Scheduler> scheduler, double interval)
    : scheduler_(std::move(scheduler)), interval_(interval), state_(std::make_shared<State>()) {}

Throttle::~Throttle() = default;

void Throttle::request(std::function<void()> step) {
    if (state_->waiting) {
        // The newer step replaces the older: of three requests within one interval only the last
        // runs.
        state_->pending = std::move(step);
        return;
    }
    step();
    open();
}

void Throttle::open() {
    state_->waiting = true;
    std::weak_ptr<State> weak = state_;
    scheduler_->postAfter(interval_, [this, weak] {
        const auto state = weak.lock();
        if (!state) return;  // the throttle is gone, and its owner with it
        state->waiting = false;
        if (!state->pending) return;
        auto step = std::move(state->pending);
        state->pending = nullptr;
        step();
        open();
    });
}

void Throttle::flush() {
    if (!state_->pending) return;
    auto step = std::move(state_->pending);
    // Cleared so that the interval's end does not run it again.
    state_->pending = nullptr;
    step();
}

}  // namespace lumvik
