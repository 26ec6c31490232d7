#include "LumvikLib/MaskFilters.h"

#include "LumvikLib/FilterUniforms.h"

namespace lumvik {

namespace {

// Every mask function declares only what the layer model sets.
std::shared_ptr<const UniformLayout> maskLayout() {
    static const auto layout =
        makeUniformLayout({{"tween", UniformType::Float}, {"opacity", UniformType::Float}});
    return layout;
}

// The red-green function also learns how many inputs each draw has, and whether it lays the
// first picture's red part under itself.
std::shared_ptr<const UniformLayout> redGreenLayout() {
    static const auto layout = makeUniformLayout({{"tween", UniformType::Float},
                                                  {"opacity", UniformType::Float},
                                                  {"inputCount", UniformType::Float},
                                                  {"firstBelow", UniformType::Float}});
    return layout;
}

}  // namespace

RedMaskFilter::RedMaskFilter() : BasicFilter(QStringLiteral("RedMaskFilter"), 2, maskLayout()) {}

GreenMaskFilter::GreenMaskFilter()
    : BasicFilter(QStringLiteral("GreenMaskFilter"), 2, maskLayout()) {}

RedGreenMaskFilter::RedGreenMaskFilter()
    : BasicFilter(QStringLiteral("RedGreenMaskFilter"), 2, redGreenLayout()) {}

void RedGreenMaskFilter::mirrorDrawValues(size_t inputCount) {
    mirrorFloat(uniformSettings(), "inputCount", float(inputCount));
    mirrorFloat(uniformSettings(), "firstBelow", inputCount == 3 ? firstBelow_ : 0.0f);
}

void RedGreenMaskFilter::renderOver(const TextureList& inputTextures, const TexturePtr& output,
                                    std::span<const float> matrix,
                                    std::span<const float> textureCoordinates) {
    mirrorDrawValues(inputTextures.size());
    BasicFilter::renderOver(inputTextures, output, matrix, textureCoordinates);
}

void RedGreenMaskFilter::renderReplace(const TextureList& inputTextures, const TexturePtr& output,
                                       std::span<const float> matrix,
                                       std::span<const float> textureCoordinates) {
    mirrorDrawValues(inputTextures.size());
    BasicFilter::renderReplace(inputTextures, output, matrix, textureCoordinates);
}

BlackMaskFilter::BlackMaskFilter()
    : BasicFilter(QStringLiteral("BlackMaskFilter"), 2, maskLayout()) {}

WhiteMaskFilter::WhiteMaskFilter()
    : BasicFilter(QStringLiteral("WhiteMaskFilter"), 2, maskLayout()) {}

BWMaskFilter::BWMaskFilter() : BasicFilter(QStringLiteral("BWMaskFilter"), 2, maskLayout()) {}

}  // namespace lumvik
