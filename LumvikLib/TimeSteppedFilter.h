#pragma once
// A filter whose fragment function animates by the float uniform "time", which the filter
// advances itself: every over draw first restarts time at 0 once it has passed 65000, then adds
// the class's step in 32-bit arithmetic, pushes the sum to "time" and draws. Time therefore
// counts over draws, not seconds; a replace draw leaves it alone.
//
// Threads: `time` belongs to the thread that draws (the compositor's); the uniform writes go
// through the settings' lock like every other.

#include "LumvikLib/BasicFilter.h"

namespace lumvik {

class TimeSteppedFilter : public BasicFilter {
  public:
    // Past this, the next over draw starts counting again from 0.
    static constexpr float kRestartAbove = 65000.0f;

    float time() const { return time_; }
    // Stores the value and sets the float uniform "time" to it.
    void setTime(float value);
    float timeStep() const { return step_; }

    void renderOver(const TextureList& inputTextures, const TexturePtr& output,
                    std::span<const float> matrix,
                    std::span<const float> textureCoordinates = {}) override;

  protected:
    // The layout must declare the float "time". Time starts at 0; the subclass pushes it to the
    // uniform at its place in its construction.
    TimeSteppedFilter(QString fragmentFunctionName, std::shared_ptr<const UniformLayout> layout,
                      float step);

  private:
    float step_;
    float time_ = 0;
};

}  // namespace lumvik
