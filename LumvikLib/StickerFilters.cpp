#include "LumvikLib/StickerFilters.h"

#include "LumvikLib/FilterUniforms.h"

namespace lumvik {

namespace {

constexpr float kStep = 0.1f;

std::shared_ptr<const UniformLayout> normalLayout() {
    static const auto layout =
        makeUniformLayout({{"tween", UniformType::Float}, {"opacity", UniformType::Float}});
    return layout;
}

std::shared_ptr<const UniformLayout> blackLayout() {
    static const auto layout = makeUniformLayout({{"tween", UniformType::Float},
                                                  {"opacity", UniformType::Float},
                                                  {"time", UniformType::Float},
                                                  {"bgColor", UniformType::Float4}});
    return layout;
}

std::shared_ptr<const UniformLayout> whiteLayout() {
    static const auto layout = makeUniformLayout({{"tween", UniformType::Float},
                                                  {"opacity", UniformType::Float},
                                                  {"bgColor", UniformType::Float4}});
    return layout;
}

std::shared_ptr<const UniformLayout> gradientLayout() {
    static const auto layout = makeUniformLayout({{"tween", UniformType::Float},
                                                  {"opacity", UniformType::Float},
                                                  {"time", UniformType::Float},
                                                  {"bgColor", UniformType::Float4},
                                                  {"startColor", UniformType::Float4},
                                                  {"endColor", UniformType::Float4}});
    return layout;
}

}  // namespace

StickerNormalFilter::StickerNormalFilter()
    : BasicFilter(QStringLiteral("StickerNormalFilter"), 1, normalLayout()) {}

StickerBlackFilter::StickerBlackFilter()
    : TimeSteppedFilter(QStringLiteral("StickerBlackFilter"), blackLayout(), kStep) {
    uniformSettings().setColorUniformsUseAlpha(true);
    setTime(0);
}

void StickerBlackFilter::setBgColor(const Color& value) {
    bgColor_ = value;
    mirrorColor(uniformSettings(), "bgColor", value);
}

StickerWhiteFilter::StickerWhiteFilter()
    : BasicFilter(QStringLiteral("StickerWhiteFilter"), 1, whiteLayout()) {
    uniformSettings().setColorUniformsUseAlpha(true);
}

void StickerWhiteFilter::setBgColor(const Color& value) {
    bgColor_ = value;
    mirrorColor(uniformSettings(), "bgColor", value);
}

StickerGradientFilter::StickerGradientFilter()
    : TimeSteppedFilter(QStringLiteral("StickerGradientFilter"), gradientLayout(), kStep) {
    uniformSettings().setColorUniformsUseAlpha(true);
    setTime(0);
    setStartColor(Color::red);
    setEndColor(Color{1, 1, 0, 1});
}

void StickerGradientFilter::setBgColor(const Color& value) {
    bgColor_ = value;
    mirrorColor(uniformSettings(), "bgColor", value);
}

void StickerGradientFilter::setStartColor(const Color& value) {
    startColor_ = value;
    mirrorColor(uniformSettings(), "startColor", value);
}

void StickerGradientFilter::setEndColor(const Color& value) {
    endColor_ = value;
    mirrorColor(uniformSettings(), "endColor", value);
}

}  // namespace lumvik
