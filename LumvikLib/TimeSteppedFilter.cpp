/*
 * Keeps the stored time and the "time" uniform equal, and moves both on before an over draw goes
 * to BasicFilter.
 */
#include "LumvikLib/TimeSteppedFilter.h"

#include "LumvikLib/FilterUniforms.h"

namespace lumvik {

TimeSteppedFilter::TimeSteppedFilter(QString fragmentFunctionName,
                                     std::shared_ptr<const UniformLayout> layout, float step)
    : BasicFilter(std::move(fragmentFunctionName), 1, std::move(layout)), step_(step) {}

void TimeSteppedFilter::setTime(float value) {
    time_ = value;
    mirrorFloat(uniformSettings(), "time", value);
}

void TimeSteppedFilter::renderOver(const TextureList& inputTextures, const TexturePtr& output,
                                   std::span<const float> matrix,
                                   std::span<const float> textureCoordinates) {
    if (time_ > kRestartAbove) setTime(0);
    // Stepping comes before drawing, so the draw that restarts the count already shows one step,
    // not 0.
    setTime(time_ + step_);
    BasicFilter::renderOver(inputTextures, output, matrix, textureCoordinates);
}

}  // namespace lumvik
