/*
 * Constructs the sticker filters and keeps their colour fields in step with the uniforms. Each
 * colour setter stores the field, then mirrors it into the uniform of the same name. The gradient
 * filter is the black filter under another fragment function name: both public constructors pass
 * their name to the protected one, which sets the shared layout, the time step, the alpha flag and
 * the starting time.
 */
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

std::shared_ptr<const UniformLayout> whiteLayout() {
    // With members numbered in list order, the two floats are followed by two of padding, so
    // bgColor starts at 4 and the array holds 8 floats.
    static const auto layout = makeUniformLayout({{"tween", UniformType::Float},
                                                  {"opacity", UniformType::Float},
                                                  {"bgColor", UniformType::Float4}});
    return layout;
}

// The black and the gradient sticker: a colour, or a gradient, over the keyed sticker.
std::shared_ptr<const UniformLayout> colourLayout() {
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
    : StickerBlackFilter(QStringLiteral("StickerBlackFilter")) {}

StickerBlackFilter::StickerBlackFilter(const QString& className)
    : TimeSteppedFilter(className, colourLayout(), kStep) {
    // Must come before the first colour is set. The flag is read at the moment a colour is
    // written, so turning it on later would not add the alpha of colours already in the array.
    uniformSettings().setColorUniformsUseAlpha(true);
    setTime(0);
}

void StickerBlackFilter::setBgColor(const Color& value) {
    bgColor_ = value;
    mirrorColor(uniformSettings(), "bgColor", value);
}

void StickerBlackFilter::setStartColor(const Color& value) {
    startColor_ = value;
    mirrorColor(uniformSettings(), "startColor", value);
}

void StickerBlackFilter::setEndColor(const Color& value) {
    endColor_ = value;
    mirrorColor(uniformSettings(), "endColor", value);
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
    : StickerBlackFilter(QStringLiteral("StickerGradientFilter")) {
    // The base constructor has already turned alpha on, so both colours are written with all four
    // floats. The setters are needed because the fields are private to the base and the uniforms
    // must follow them.
    setStartColor(Color::red);
    setEndColor(Color{1, 1, 0, 1});
}

}  // namespace lumvik
