#pragma once
// Media time as an exact rational: value / timescale seconds. Times of different timescales
// combine exactly while the common timescale fits 32 bits, and round to the finer one otherwise.
// Value type; safe on any thread.

#include <compare>
#include <cstdint>

namespace platform::media {

enum class Rounding { nearest, towardZero, down, up };

struct Time {
    enum Flags : uint32_t { kValid = 1, kPositiveInfinity = 2, kNegativeInfinity = 4 };

    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0;

    static Time make(int64_t value, int32_t timescale);
    // The nearest time to seconds at preferredTimescale.
    static Time withSeconds(double seconds, int32_t preferredTimescale);
    static Time zero() { return make(0, 1); }
    static Time invalid() { return {}; }
    static Time positiveInfinity() { return {0, 1, kValid | kPositiveInfinity}; }
    static Time negativeInfinity() { return {0, 1, kValid | kNegativeInfinity}; }

    bool isValid() const { return flags & kValid; }
    bool isNumeric() const {
        return isValid() && !(flags & (kPositiveInfinity | kNegativeInfinity));
    }
    bool isPositiveInfinity() const { return isValid() && (flags & kPositiveInfinity); }
    bool isNegativeInfinity() const { return isValid() && (flags & kNegativeInfinity); }
    double seconds() const;

    // The same time at another timescale, rounded as asked.
    Time convertScale(int32_t newTimescale, Rounding rounding = Rounding::nearest) const;
    // This time times multiplier / divisor, exact where the timescale allows.
    Time multiplyByRatio(int64_t multiplier, int64_t divisor) const;
    Time multiplyByFloat64(double factor) const;

    friend Time operator+(Time a, Time b);
    friend Time operator-(Time a, Time b);
    Time operator-() const;
    Time& operator+=(Time other) { return *this = *this + other; }
    Time& operator-=(Time other) { return *this = *this - other; }

    // Invalid times order before everything and equal each other; infinities at the ends.
    friend std::strong_ordering operator<=>(const Time& a, const Time& b);
    friend bool operator==(const Time& a, const Time& b) { return (a <=> b) == 0; }
};

// numerator / denominator (denominator > 0) rounded as asked, for exact time conversions.
__int128 divideRounded(__int128 numerator, __int128 denominator, Rounding rounding);

Time minTime(Time a, Time b);
Time maxTime(Time a, Time b);

// A half-open stretch of time [start, start + duration).
struct TimeRange {
    Time start = Time::zero();
    Time duration = Time::zero();

    static TimeRange fromTo(Time start, Time end) { return {start, end - start}; }
    Time end() const { return start + duration; }
    bool isValid() const {
        return start.isValid() && duration.isValid() && duration >= Time::zero();
    }
    bool isEmpty() const { return !isValid() || duration == Time::zero(); }
    bool containsTime(Time t) const { return t >= start && t < end(); }
    // The common part, or an empty range at the later start when there is none.
    TimeRange intersection(const TimeRange& other) const;
    TimeRange unionWith(const TimeRange& other) const;
    bool operator==(const TimeRange&) const = default;
};

}  // namespace platform::media
