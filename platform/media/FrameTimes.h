#pragma once
// The output times of a composition, start + k·step before end, computed on demand rather than
// held: a file may declare a length of days, and a list of its frame times would fill memory.
// Value type; safe on any thread.

#include <cstdint>

#include "platform/media/Time.h"

namespace platform::media {

class FrameTimes {
  public:
    FrameTimes() = default;
    // No times when end is not numeric or step is not a positive time.
    FrameTimes(Time start, Time step, Time end);

    int64_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Time operator[](int64_t k) const { return start_ + step_.multiplyByRatio(k, 1); }
    Time front() const { return (*this)[0]; }
    Time back() const { return (*this)[count_ - 1]; }
    Time step() const { return step_; }
    // The index of the first time at or after t (size() when there is none).
    int64_t firstAtOrAfter(Time t) const;

  private:
    Time start_ = Time::zero();
    Time step_ = Time::make(1, 30);
    int64_t count_ = 0;
};

}  // namespace platform::media
