#pragma once
// The time-stepped effect filters: six glitches and rain over one input, animated by "time",
// which each over draw advances by 0.01 (see TimeSteppedFilter). The layer model sets their
// "tween" and "opacity"; the looks are described in their shaders.
//
// Threads: as TimeSteppedFilter.

#include "LumvikLib/TimeSteppedFilter.h"

namespace lumvik {

// Slices of the picture jump sideways.
class GlitchFilter0 : public TimeSteppedFilter {
  public:
    GlitchFilter0();
};

// The colour channels split apart.
class GlitchFilter1 : public TimeSteppedFilter {
  public:
    GlitchFilter1();
};

// Corrupt blocks.
class GlitchFilter2 : public TimeSteppedFilter {
  public:
    GlitchFilter2();
};

// Corrupt blocks on two grids, with a colour split.
class GlitchFilter2x : public TimeSteppedFilter {
  public:
    GlitchFilter2x();
};

// Worn tape.
class GlitchFilter3 : public TimeSteppedFilter {
  public:
    GlitchFilter3();
};

// Shaking, with flashes of negative.
class GlitchFilter4 : public TimeSteppedFilter {
  public:
    GlitchFilter4();
};

class RainFilter : public TimeSteppedFilter {
  public:
    RainFilter();
};

}  // namespace lumvik
