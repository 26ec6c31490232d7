/*
 * Sets up the fade, show and hide filters, which differ only in fragment function, uniform layout
 * and direction number. Each constructor chain hands BasicFilter a function name and a layout; the
 * wipes then go through setDirection(), which keeps the field and the uniform in step. "tween" and
 * "opacity" are declared in the layouts but not set by these constructors.
 */
#include "LumvikLib/ShowHideFilters.h"

#include "LumvikLib/FilterUniforms.h"

namespace lumvik {

namespace {

const QString kShow = QStringLiteral("SimpleShowFilter");
const QString kHide = QStringLiteral("SimpleHideFilter");

std::shared_ptr<const UniformLayout> fadeLayout() {
    // Built on the first call; every SimpleFade then shares this one immutable layout.
    static const auto layout =
        makeUniformLayout({{"tween", UniformType::Float}, {"opacity", UniformType::Float}});
    return layout;
}

// SimpleShowFilter and SimpleHideFilter declare the same block.
std::shared_ptr<const UniformLayout> wipeLayout() {
    static const auto layout = makeUniformLayout({{"tween", UniformType::Float},
                                                  {"opacity", UniformType::Float},
                                                  {"direction", UniformType::Float}});
    return layout;
}

}  // namespace

SimpleFade::SimpleFade() : BasicFilter(QStringLiteral("SimpleFade"), 1, fadeLayout()) {}

SimpleDirectionFilter::SimpleDirectionFilter(QString fragmentFunctionName, float direction)
    : BasicFilter(std::move(fragmentFunctionName), 1, wipeLayout()) {
    // Done in the body, through the setter, because the uniform settings come from the base, which
    // must be constructed first. Initialising only the field would leave the uniform without the
    // number.
    setDirection(direction);
}

void SimpleDirectionFilter::setDirection(float value) {
    direction_ = value;
    mirrorFloat(uniformSettings(), "direction", value);
}

SimpleShowRightFilter::SimpleShowRightFilter() : SimpleDirectionFilter(kShow, 1) {}
SimpleShowLeftFilter::SimpleShowLeftFilter() : SimpleDirectionFilter(kShow, 2) {}
SimpleShowDownFilter::SimpleShowDownFilter() : SimpleDirectionFilter(kShow, 3) {}
SimpleShowUpFilter::SimpleShowUpFilter() : SimpleDirectionFilter(kShow, 4) {}
SimpleShowCenterFilter::SimpleShowCenterFilter() : SimpleDirectionFilter(kShow, 5) {}
SimpleHideRightFilter::SimpleHideRightFilter() : SimpleDirectionFilter(kHide, 1) {}
SimpleHideLeftFilter::SimpleHideLeftFilter() : SimpleDirectionFilter(kHide, 2) {}
SimpleHideDownFilter::SimpleHideDownFilter() : SimpleDirectionFilter(kHide, 3) {}
SimpleHideUpFilter::SimpleHideUpFilter() : SimpleDirectionFilter(kHide, 4) {}

}  // namespace lumvik
