/*
 * Does the arithmetic of rational times. Products and sums are formed in 128 bits, then fitted
 * back into 64 or turned into an infinity. Conversions between timescales round through
 * divideRounded, subtraction is addition of the negated time, and the ranges at the end rest on
 * the ordering and sums defined before them.
 */
#include "platform/media/Time.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace platform::media {
namespace {

using Wide = __int128;

constexpr int64_t kMaxValue = std::numeric_limits<int64_t>::max();
constexpr int32_t kMaxTimescale = std::numeric_limits<int32_t>::max();

// Overflow saturates to an infinity instead of wrapping. The lower limit is -kMaxValue, one above
// the smallest int64_t, so a value made here can be negated.
Time fromWide(Wide value, int32_t timescale) {
    if (value > kMaxValue) return Time::positiveInfinity();
    if (value < -kMaxValue) return Time::negativeInfinity();
    return Time::make(int64_t(value), timescale);
}

// A timescale both a and b convert to exactly, or the finer one when that would not fit.
int32_t commonTimescale(int32_t a, int32_t b) {
    if (a == b) return a;
    // The lcm of two positive 32-bit numbers fits 64 bits. 24 and 30 give 120; 90000 and 1000003
    // would need about 9e10, so 1000003 is used and the other time gets rounded.
    const int64_t lcm = std::lcm(int64_t(a), int64_t(b));
    return lcm <= kMaxTimescale ? int32_t(lcm) : std::max(a, b);
}

bool bothNumeric(const Time& a, const Time& b) {
    return a.isNumeric() && b.isNumeric();
}

}  // namespace

Wide divideRounded(Wide numerator, Wide denominator, Rounding rounding) {
    Wide quotient = numerator / denominator;
    const Wide remainder = numerator % denominator;
    // Exact quotients leave here, or rounding down would take one from an exact negative result.
    if (remainder == 0) return quotient;
    // The sign comes from the numerator because the truncated quotient may be 0: -1/3 rounds down
    // to -1. For -7/2, truncation gives -3, down gives -4, up -3, and nearest -4, as halves go
    // away from zero.
    const bool negative = numerator < 0;
    switch (rounding) {
        case Rounding::towardZero:
            break;
        case Rounding::down:
            if (negative) --quotient;
            break;
        case Rounding::up:
            if (!negative) ++quotient;
            break;
        case Rounding::nearest: {
            const Wide twice = (remainder < 0 ? -remainder : remainder) * 2;
            if (twice >= denominator) quotient += negative ? -1 : 1;
            break;
        }
    }
    return quotient;
}

Time Time::make(int64_t value, int32_t timescale) {
    if (timescale <= 0) return invalid();
    return {value, timescale, kValid};
}

Time Time::withSeconds(double seconds, int32_t preferredTimescale) {
    if (preferredTimescale <= 0 || std::isnan(seconds)) return invalid();
    const double scaled = std::round(seconds * double(preferredTimescale));
    // Converting a double beyond the 64-bit range is undefined, so the limit sits just below 2^63,
    // about 9.22e18. Infinite seconds end here too.
    if (scaled >= 9.2e18) return positiveInfinity();
    if (scaled <= -9.2e18) return negativeInfinity();
    return make(int64_t(scaled), preferredTimescale);
}

double Time::seconds() const {
    if (!isValid()) return std::numeric_limits<double>::quiet_NaN();
    if (isPositiveInfinity()) return std::numeric_limits<double>::infinity();
    if (isNegativeInfinity()) return -std::numeric_limits<double>::infinity();
    return double(value) / double(timescale);
}

Time Time::convertScale(int32_t newTimescale, Rounding rounding) const {
    // An infinite time comes back as it is, without the new timescale; a timescale of zero or less
    // makes even that invalid.
    if (!isNumeric() || newTimescale <= 0) return newTimescale <= 0 ? invalid() : *this;
    if (newTimescale == timescale) return *this;
    return fromWide(divideRounded(Wide(value) * newTimescale, timescale, rounding), newTimescale);
}

Time Time::multiplyByRatio(int64_t multiplier, int64_t divisor) const {
    if (!isNumeric() || divisor == 0) return divisor == 0 ? invalid() : *this;
    // divideRounded needs a positive denominator, so the sign moves to the multiplier.
    if (divisor < 0) {
        multiplier = -multiplier;
        divisor = -divisor;
    }
    const Wide numerator = Wide(value) * multiplier;
    // Exact when the divisor divides the product; otherwise keep precision by refining the
    // timescale while it fits.
    if (numerator % divisor == 0) return fromWide(numerator / divisor, timescale);
    // A quarter of 1/30 s lands here: 1 is not divisible by 4, so the timescale becomes 120 and
    // the result is exactly 1/120.
    const Wide finer = Wide(timescale) * divisor;
    if (finer <= kMaxTimescale) return fromWide(numerator, int32_t(finer));
    return fromWide(divideRounded(numerator, divisor, Rounding::nearest), timescale);
}

Time Time::multiplyByFloat64(double factor) const {
    if (!isNumeric() || std::isnan(factor)) return std::isnan(factor) ? invalid() : *this;
    // Goes through a double, so values beyond 2^53 ticks may lose precision that multiplyByRatio
    // keeps.
    return withSeconds(seconds() * factor, timescale);
}

Time operator+(Time a, Time b) {
    if (!a.isValid() || !b.isValid()) return Time::invalid();
    if (!bothNumeric(a, b)) {
        const bool plus = a.isPositiveInfinity() || b.isPositiveInfinity();
        const bool minus = a.isNegativeInfinity() || b.isNegativeInfinity();
        // Opposite infinities have no sum; otherwise the infinite side decides.
        if (plus && minus) return Time::invalid();
        return plus ? Time::positiveInfinity() : Time::negativeInfinity();
    }
    const int32_t scale = commonTimescale(a.timescale, b.timescale);
    const Time ca = a.convertScale(scale), cb = b.convertScale(scale);
    // Rescaling may have overflowed to an infinity; the second call then ends in the infinite
    // branch above.
    if (!bothNumeric(ca, cb)) return ca + cb;
    return fromWide(Wide(ca.value) + cb.value, scale);
}

Time Time::operator-() const {
    if (!isValid()) return invalid();
    if (isPositiveInfinity()) return negativeInfinity();
    if (isNegativeInfinity()) return positiveInfinity();
    return make(-value, timescale);
}

Time operator-(Time a, Time b) {
    return a + (-b);
}

std::strong_ordering operator<=>(const Time& a, const Time& b) {
    auto rank = [](const Time& t) {
        if (!t.isValid()) return 0;
        if (t.isNegativeInfinity()) return 1;
        if (t.isPositiveInfinity()) return 3;
        return 2;
    };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb || ra != 2) return ra <=> rb;
    // Cross-multiplying compares without rounding, so 1/2 and 2/4 are equal although their fields
    // differ.
    return Wide(a.value) * b.timescale <=> Wide(b.value) * a.timescale;
}

// Invalid times order first, so minTime returns one where maxTime passes it over. On a tie both
// return a, with its timescale.
Time minTime(Time a, Time b) {
    return b < a ? b : a;
}
Time maxTime(Time a, Time b) {
    return b > a ? b : a;
}

TimeRange TimeRange::intersection(const TimeRange& other) const {
    const Time s = maxTime(start, other.start);
    const Time e = minTime(end(), other.end());
    // Ranges that only touch share nothing: [0, 4) and [4, 6) give an empty range at 4.
    return e > s ? fromTo(s, e) : TimeRange{s, Time::zero()};
}

// Any gap between the two is covered as well: [0, 1) and [3, 4) give [0, 4).
TimeRange TimeRange::unionWith(const TimeRange& other) const {
    return fromTo(minTime(start, other.start), maxTime(end(), other.end()));
}

}  // namespace platform::media
