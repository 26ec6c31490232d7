/*
 * Limits how many decoders run at once by counting tokens under a mutex. A Token acquires when
 * built and releases when destroyed; acquire waits for a free place or for the caller's stop
 * condition.
 */
#include "platform/media/DecoderBudget.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform::media {

DecoderBudget::DecoderBudget(int tokens) : capacity_(std::max(tokens, 1)) {}

std::shared_ptr<DecoderBudget> DecoderBudget::shared() {
    // Half the hardware threads, at least 2: 8 threads give 4, and an unknown count (0) gives 2.
    static const auto budget =
        std::make_shared<DecoderBudget>(std::max(2, int(std::thread::hardware_concurrency()) / 2));
    return budget;
}

bool DecoderBudget::acquire(const std::function<bool()>& stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Runs with mutex_ held, so stop must not call this budget's locking methods.
        if (stop && stop()) return false;
        if (inUse_ < capacity_) break;
        // Stop conditions live outside this lock: look again now and then.
        released_.wait_for(lock, std::chrono::milliseconds(20));
    }
    ++inUse_;
    peak_ = std::max(peak_, inUse_);
    return true;
}

void DecoderBudget::release() {
    {
        std::lock_guard lock(mutex_);
        if (inUse_ > 0) --inUse_;
    }
    released_.notify_one();
}

void DecoderBudget::wakeAll() {
    released_.notify_all();
}

int DecoderBudget::inUse() const {
    std::lock_guard lock(mutex_);
    return inUse_;
}

int DecoderBudget::peakInUse() const {
    std::lock_guard lock(mutex_);
    return peak_;
}

DecoderBudget::Token::Token(DecoderBudget* budget, const std::function<bool()>& stop)
    : budget_(budget) {
    // Without a budget the token counts as held, and the destructor releases nothing.
    held_ = !budget_ || budget_->acquire(stop);
}

DecoderBudget::Token::~Token() {
    if (budget_ && held_) budget_->release();
}

}  // namespace platform::media
