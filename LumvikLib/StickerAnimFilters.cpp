/*
 * Builds the family of sticker entrances from one fragment function and one shared layout, so each
 * concrete class is just a type number and an alpha choice. The common constructor settles the
 * alpha flag, then setType() stores the number and passes it to the uniform "type". The tween,
 * opacity and colours are declared in the layout but not set by these constructors.
 */
#include "LumvikLib/StickerAnimFilters.h"

#include "LumvikLib/FilterUniforms.h"

namespace lumvik {

namespace {

std::shared_ptr<const UniformLayout> animLayout() {
    // With members numbered in list order, the three floats take 0 to 2, one float of padding
    // follows, and the colours start at 4, 8 and 12: 16 floats in all.
    static const auto layout = makeUniformLayout({{"tween", UniformType::Float},
                                                  {"opacity", UniformType::Float},
                                                  {"type", UniformType::Float},
                                                  {"bgColor", UniformType::Float4},
                                                  {"startColor", UniformType::Float4},
                                                  {"endColor", UniformType::Float4}});
    return layout;
}

}  // namespace

StickerAnimTypeFilter::StickerAnimTypeFilter(float type, bool colorsWithAlpha)
    : BasicFilter(QStringLiteral("StickerAnimFilter"), 1, animLayout()) {
    // The flag starts false, so only the true case needs a call. While it is false, setting a
    // colour writes three floats and leaves the fourth as it was.
    if (colorsWithAlpha) uniformSettings().setColorUniformsUseAlpha(true);
    setType(type);
}

void StickerAnimTypeFilter::setType(float value) {
    type_ = value;
    mirrorFloat(uniformSettings(), "type", value);
}

StickerAnimFilter::StickerAnimFilter() : StickerAnimTypeFilter(10, true) {}
StickerAnimRightFilter::StickerAnimRightFilter() : StickerAnimTypeFilter(0, false) {}
StickerAnimLeftFilter::StickerAnimLeftFilter() : StickerAnimTypeFilter(1, false) {}
StickerAnimTopFilter::StickerAnimTopFilter() : StickerAnimTypeFilter(2, false) {}
StickerAnimBottomFilter::StickerAnimBottomFilter() : StickerAnimTypeFilter(3, false) {}
StickerAnimCenter1Filter::StickerAnimCenter1Filter() : StickerAnimTypeFilter(4, false) {}
StickerAnimCenter2Filter::StickerAnimCenter2Filter() : StickerAnimTypeFilter(5, false) {}
StickerAnimMoveRightFilter::StickerAnimMoveRightFilter() : StickerAnimTypeFilter(6, false) {}
StickerAnimMoveLeftFilter::StickerAnimMoveLeftFilter() : StickerAnimTypeFilter(7, false) {}
StickerAnimMoveUpFilter::StickerAnimMoveUpFilter() : StickerAnimTypeFilter(8, false) {}
StickerAnimMoveDownFilter::StickerAnimMoveDownFilter() : StickerAnimTypeFilter(9, false) {}

}  // namespace lumvik
