/*
 * Counts the times before end without listing them, and finds the index of a time by division
 * corrected with exact comparisons.
 */
#include "platform/media/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace platform::media {

FrameTimes::FrameTimes(Time start, Time step, Time end) : start_(start), step_(step) {
    if (!start.isNumeric() || !end.isNumeric() || !step.isNumeric() || step <= Time::zero())
        return;
    // count_ is still 0 here, so the result is not capped: start 0, step 1/30, end 1/10 gives 3.
    count_ = firstAtOrAfter(end);
}

int64_t FrameTimes::firstAtOrAfter(Time t) const {
    if (!t.isNumeric() || t <= start_) return 0;
    // Estimated in floating point, then settled exactly against the times themselves.
    const double estimate = std::ceil((t - start_).seconds() / step_.seconds());
    int64_t k = estimate < 9e18 ? int64_t(estimate) : int64_t(9e18);
    while (k > 0 && (*this)[k - 1] >= t) --k;
    while ((*this)[k] < t) ++k;
    return count_ > 0 ? std::min(k, count_) : k;
}

}  // namespace platform::media
