#pragma once
// Filter records for dictionary forms, and the uniforms a model object set on a record's filter.

#include <QString>
#include <QVariantMap>
#include <array>
#include <vector>

#include "LumvikLib/BasicFilter.h"
#include "LumvikLib/Color.h"
#include "lumvik/model/FilterInfo.h"

namespace lumvik::testing {

// The dictionary form of a record naming `filter`, with any further keys.
inline QVariantMap record(const QString& filter, QVariantMap more = {}) {
    more.insert("filter", filter);
    return more;
}

// The first three floats of a colour uniform, as the shader receives them; -1s where the
// filter's fragment function declares no such colour.
inline std::array<float, 3> uniformRgb(const FilterInfoPtr& info, const QString& name) {
    const ShaderUniformSettings& settings = info->filter->uniformSettings();
    const auto member = settings.layout()->member(name);
    if (!member) return {-1, -1, -1};
    const std::vector<float> values = settings.uniformValues();
    const size_t at = size_t(member->first);
    return {values[at], values[at + 1], values[at + 2]};
}

inline std::array<float, 3> hexRgb(const QString& hex) {
    const Color c = Color::fromHex(hex, 1);
    return {c.redComponent, c.greenComponent, c.blueComponent};
}

// A float uniform, or -1 where the filter has none of that name.
inline float uniform(const FilterInfoPtr& info, const QString& name) {
    return info->filter->uniformSettings().floatValue(name).value_or(-1);
}

}  // namespace lumvik::testing
