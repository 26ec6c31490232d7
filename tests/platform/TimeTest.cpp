/*
 * Checks the arithmetic of Time, a value counted in units of 1/timescale second, and of the
 * half-open TimeRange built from a start and a duration. Many cases mix timescales, so equality
 * has to compare the moments and not the stored numbers.
 */
#include <gtest/gtest.h>

#include "platform/media/Time.h"

using platform::media::Rounding;
using platform::media::Time;
using platform::media::TimeRange;

namespace {
Time t(int64_t value, int32_t scale) {
    return Time::make(value, scale);
}
}  // namespace

// 1/30 s at timescale 600 is 20 units. A timescale of zero or less gives an invalid time, and
// seconds too large for the value give positive infinity.
TEST(Time, SecondsAndMaking) {
    EXPECT_EQ(Time::withSeconds(12.34, 1'000'000'000).value, 12'340'000'000);
    EXPECT_EQ(Time::withSeconds(1.0 / 30, 600), t(20, 600));
    EXPECT_DOUBLE_EQ(t(1, 30).seconds(), 1.0 / 30);
    EXPECT_FALSE(Time::make(5, 0).isValid());
    EXPECT_FALSE(Time::withSeconds(1, -3).isValid());
    EXPECT_TRUE(Time::withSeconds(1e300, 600).isPositiveInfinity());
}

TEST(Time, ArithmeticIsExactAcrossTimescales) {
    struct Case {
        Time a, b, sum;
    };
    // A sum needs a common timescale: 1/30 + 1/600 is 20/600 + 1/600, and 1/3 + 1/7 is 7/21 + 3/21
    // = 10/21.
    const Case cases[] = {
        {t(1, 30), t(1, 30), t(2, 30)},
        {t(1, 30), t(1, 600), t(21, 600)},
        {t(1, 3), t(1, 7), t(10, 21)},
        {t(1, 1'000'000'000), t(1, 20), t(50'000'001, 1'000'000'000)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.a + c.b, c.sum);
    // 1/3 s at a nanosecond timescale has no exact form; the sum rounds at the finer scale.
    const Time third = t(1, 3) + t(0, 1'000'000'000);
    EXPECT_EQ(third.timescale, 1'000'000'000);
    EXPECT_EQ(third.value, 333'333'333);
    EXPECT_EQ(t(5, 30) - t(1, 10), t(2, 30));
    EXPECT_EQ(-t(3, 30), t(-1, 10));
}

TEST(Time, ComparisonAndSpecialValues) {
    EXPECT_EQ(t(1, 30), t(20, 600));
    EXPECT_LT(t(1, 30), t(21, 600));
    // The order runs from invalid through negative infinity and the finite times to positive
    // infinity.
    EXPECT_LT(Time::invalid(), Time::negativeInfinity());
    EXPECT_LT(Time::negativeInfinity(), t(-1'000'000, 1));
    EXPECT_LT(t(1'000'000, 1), Time::positiveInfinity());
    EXPECT_TRUE((Time::positiveInfinity() + t(1, 1)).isPositiveInfinity());
    EXPECT_FALSE((Time::positiveInfinity() + Time::negativeInfinity()).isValid());
    EXPECT_FALSE((Time::invalid() + t(1, 1)).isValid());
    EXPECT_EQ(minTime(t(1, 2), t(1, 3)), t(1, 3));
    EXPECT_EQ(maxTime(t(1, 2), t(1, 3)), t(1, 2));
}

TEST(Time, ConvertScaleRounds) {
    struct Case {
        Time in;
        int32_t scale;
        Rounding rounding;
        int64_t value;
    };
    // 1/7 s at scale 30 is 4.29 units: nearest and toward zero give 4, up gives 5, and for -1/7
    // down gives -5. 1/60 s is exactly half a unit, which nearest takes away from zero on both
    // sides.
    const Case cases[] = {
        {t(1, 3), 30, Rounding::nearest, 10},   {t(1, 7), 30, Rounding::nearest, 4},
        {t(1, 7), 30, Rounding::towardZero, 4}, {t(1, 7), 30, Rounding::up, 5},
        {t(-1, 7), 30, Rounding::down, -5},     {t(-1, 7), 30, Rounding::towardZero, -4},
        {t(1, 60), 30, Rounding::nearest, 1},   {t(-1, 60), 30, Rounding::nearest, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.in.convertScale(c.scale, c.rounding).value, c.value);
}

TEST(Time, MultiplyByRatio) {
    EXPECT_EQ(t(3, 1).multiplyByRatio(5, 3), t(5, 1));
    EXPECT_EQ(t(1, 1).multiplyByRatio(1, 3), t(1, 3));
    EXPECT_EQ(t(10, 30).multiplyByRatio(-1, 2), t(-5, 30));
    EXPECT_FALSE(t(1, 1).multiplyByRatio(1, 0).isValid());
    EXPECT_EQ(t(2, 1).multiplyByFloat64(1.5), t(3, 1));
}

TEST(TimeRange, ContainsIntersectsAndUnites) {
    const TimeRange r{t(1, 1), t(2, 1)};
    EXPECT_EQ(r.end(), t(3, 1));
    EXPECT_TRUE(r.containsTime(t(1, 1)));
    EXPECT_TRUE(r.containsTime(t(299, 100)));
    EXPECT_FALSE(r.containsTime(t(3, 1)));  // half open
    // [1, 3) and [2, 7) share [2, 3), a start of 2 and a duration of 1.
    EXPECT_EQ(r.intersection({t(2, 1), t(5, 1)}), (TimeRange{t(2, 1), t(1, 1)}));
    EXPECT_TRUE(r.intersection({t(4, 1), t(1, 1)}).isEmpty());
    // The union also covers the gap between the two: [1, 3) and [5, 6) give [1, 6).
    EXPECT_EQ(r.unionWith({t(5, 1), t(1, 1)}), TimeRange::fromTo(t(1, 1), t(6, 1)));
    EXPECT_FALSE((TimeRange{t(1, 1), t(-1, 1)}).isValid());
}
