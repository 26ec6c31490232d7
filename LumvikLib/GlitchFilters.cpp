/*
 * Constructs the time-stepped filters, which differ here only in the name they pass to
 * TimeSteppedFilter. They share one uniform layout and one time step, and each constructor sets
 * the time to 0 once its base is built.
 */
#include "LumvikLib/GlitchFilters.h"

#include "LumvikLib/FilterUniforms.h"

namespace lumvik {

namespace {

constexpr float kStep = 0.01f;

// Built on the first call and then shared by every instance of these classes. The order fixes the
// member indices: tween 0, opacity 1, time 2, so it has to change together with the uniform blocks
// of all the fragment functions.
std::shared_ptr<const UniformLayout> glitchLayout() {
    static const auto layout = makeUniformLayout({{"tween", UniformType::Float},
                                                  {"opacity", UniformType::Float},
                                                  {"time", UniformType::Float}});
    return layout;
}

}  // namespace

GlitchFilter0::GlitchFilter0()
    : TimeSteppedFilter(QStringLiteral("GlitchFilter0"), glitchLayout(), kStep) {
    setTime(0);
}

GlitchFilter1::GlitchFilter1()
    : TimeSteppedFilter(QStringLiteral("GlitchFilter1"), glitchLayout(), kStep) {
    setTime(0);
}

GlitchFilter2::GlitchFilter2()
    : TimeSteppedFilter(QStringLiteral("GlitchFilter2"), glitchLayout(), kStep) {
    setTime(0);
}

GlitchFilter2x::GlitchFilter2x()
    : TimeSteppedFilter(QStringLiteral("GlitchFilter2x"), glitchLayout(), kStep) {
    setTime(0);
}

GlitchFilter3::GlitchFilter3()
    : TimeSteppedFilter(QStringLiteral("GlitchFilter3"), glitchLayout(), kStep) {
    setTime(0);
}

GlitchFilter4::GlitchFilter4()
    : TimeSteppedFilter(QStringLiteral("GlitchFilter4"), glitchLayout(), kStep) {
    setTime(0);
}

RainFilter::RainFilter() : TimeSteppedFilter(QStringLiteral("RainFilter"), glitchLayout(), kStep) {
    setTime(0);
}

}  // namespace lumvik
