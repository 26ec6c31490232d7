/*
 * Turns a filter record into its stored text form and back, and drives the record's filter while
 * it animates. The factories fill in the name first and make the filter from it last, because the
 * name selects the filter. Drawing then passes a time in, which becomes a progress value and is
 * written to the filter as a uniform; a record whose name made no filter goes through the same
 * steps without effect.
 */
#include "lumvik/model/FilterInfo.h"

#include <cmath>

#include "LumvikLib/BasicFilter.h"
#include "LumvikLib/Color.h"
#include "LumvikLib/FilterRegistry.h"

namespace lumvik {

FilterInfoPtr FilterInfo::initWithDictionary(const Dictionary& map) {
    auto record = std::make_shared<FilterInfo>();
    record->fromDictionary(map);
    return record;
}

FilterInfoPtr FilterInfo::initWithName(const QString& name) {
    auto record = std::make_shared<FilterInfo>();
    record->filterName = name;
    record->makeFilter();
    return record;
}

// Copying goes through the stored text, so numbers are rounded to float on the way: an offsetX of
// 0.1 becomes 0.10000000149011612 in the copy.
FilterInfoPtr FilterInfo::copy() const {
    return initWithDictionary(toDictionary());
}

Dictionary FilterInfo::toDictionary() const {
    return {
        {QStringLiteral("filter"), filterName},
        {QStringLiteral("maskFrame"), maskFrame},
        {QStringLiteral("maskEffect"), maskEffect},
        {QStringLiteral("maskDuration"), textFromDouble(maskDuration)},
        {QStringLiteral("start"), textFromDouble(start)},
        {QStringLiteral("duration"), textFromDouble(duration)},
        {QStringLiteral("offsetTime"), textFromDouble(offsetTime)},
        {QStringLiteral("offsetX"), textFromDouble(offsetX)},
        {QStringLiteral("offsetY"), textFromDouble(offsetY)},
        {QStringLiteral("offsetScale"), textFromDouble(offsetScale)},
        {QStringLiteral("offsetAngleX"), textFromDouble(offsetAngleX)},
        {QStringLiteral("offsetAngleY"), textFromDouble(offsetAngleY)},
        {QStringLiteral("offsetAngleZ"), textFromDouble(offsetAngleZ)},
    };
}

// A key absent from map resets its field to the default instead of keeping the current value.
void FilterInfo::fromDictionary(const Dictionary& map) {
    filterName = dictString(map, QStringLiteral("filter"), QStringLiteral("NormalFilter"));
    maskFrame = dictString(map, QStringLiteral("maskFrame"), QString());
    maskEffect = dictString(map, QStringLiteral("maskEffect"), QString());
    maskDuration = dictDouble(map, QStringLiteral("maskDuration"), 1);
    start = dictDouble(map, QStringLiteral("start"), 0);
    duration = dictDouble(map, QStringLiteral("duration"), 1);
    offsetTime = dictDouble(map, QStringLiteral("offsetTime"), 0);
    offsetX = dictDouble(map, QStringLiteral("offsetX"), 0);
    offsetY = dictDouble(map, QStringLiteral("offsetY"), 0);
    offsetScale = dictDouble(map, QStringLiteral("offsetScale"), 1);
    offsetAngleX = dictDouble(map, QStringLiteral("offsetAngleX"), 0);
    offsetAngleY = dictDouble(map, QStringLiteral("offsetAngleY"), 0);
    offsetAngleZ = dictDouble(map, QStringLiteral("offsetAngleZ"), 0);
    makeFilter();
}

void FilterInfo::makeFilter() {
    // An unknown name keeps whatever filter the record had: a new record then has none.
    if (auto made = FilterRegistry::make(filterName)) filter = std::move(made);
}

// With start 2 and duration 4, t = 3 gives 0.25 and t = 7 gives 1. The duration test also prevents
// a division by zero at t == start.
double FilterInfo::progressAt(double t) const {
    if (t > start + duration) return 1;
    if (duration <= 0) return 1;
    return (t - start) / duration;
}

bool FilterInfo::applyTween(double t) {
    // NaN needs its own test, as it compares false with start and would otherwise reach the
    // uniform.
    if (std::isnan(t) || t < start) return false;
    setFloat(QStringLiteral("tween"), float(progressAt(t)));
    return true;
}

void FilterInfo::setFloat(const QString& uniform, float value) {
    if (filter) filter->uniformSettings().setFloat(uniform, value);
}

void FilterInfo::setColorHex(const QString& uniform, const QString& hexColor) {
    if (filter) filter->uniformSettings().setColor(uniform, Color::fromHex(hexColor, 1));
}

}  // namespace lumvik
