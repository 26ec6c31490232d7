#pragma once
// A media clock that moves only when a test moves it.

#include <memory>

#include "lumvik/overlays/AnimationLayer.h"

namespace lumvik::test {

struct FakeClock {
    std::shared_ptr<double> now = std::make_shared<double>(100.0);
    MediaClock clock() const {
        return [now = now] { return *now; };
    }
    void advance(double seconds) { *now += seconds; }
};

}  // namespace lumvik::test
