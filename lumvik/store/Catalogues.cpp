/*
 * Turns the raw lists of ratios, colours, gradients and text styles into typed catalogues through
 * the shared entry readers. An unreadable ratio keeps its place as a hole, so the indices after it
 * stay the same, whereas the other catalogues leave a bad entry out and close the gap.
 */
#include "lumvik/store/Catalogues.h"

#include <cmath>

#include "lumvik/store/CatalogueReading.h"

namespace lumvik {

// A missing side is let through as 0, and usable() then turns the ratio down. A side of another
// type gives nullopt, which RatioManager replaces with a hole.
std::optional<RatioInfo> RatioInfo::initWithDictionary(const Dictionary& entry) {
    // A side that is there but not a number text would read as 0: no template of it could be made.
    for (const QString key : {QStringLiteral("width"), QStringLiteral("height")})
        if (entry.contains(key) && entry[key].typeId() != QMetaType::QString) return std::nullopt;
    RatioInfo ratio;
    ratio.title = dictString(entry, QStringLiteral("title"), QString());
    ratio.width = dictDouble(entry, QStringLiteral("width"), 0);
    ratio.height = dictDouble(entry, QStringLiteral("height"), 0);
    return ratio;
}

// 1080 by 1920 gives 0.5625 and passes. A zero height makes the floating-point division infinite
// or NaN without stopping the program. The checks on ratio also catch two positive sides whose
// quotient overflows or shrinks to 0.
bool RatioInfo::usable() const {
    const double ratio = width / height;
    return width > 0 && height > 0 && std::isfinite(ratio) && ratio > 0;
}

RatioManager RatioManager::initWithArray(const QVariant& value, QString* problem) {
    RatioManager manager;
    manager.ratioArray = readCatalogueEntries<RatioInfo>(
        value,
        [](const QVariant& element) -> std::optional<RatioInfo> {
            const std::optional<Dictionary> entry = entryDictionary(element);
            return entry ? RatioInfo::initWithDictionary(*entry) : std::nullopt;
        },
        [](const QVariant& element) -> std::optional<RatioInfo> {
            // The hole keeps the title when the entry is a dictionary and leaves the sides at
            // their initial values. This function never returns nullopt, so no ratio is skipped:
            // after a bad entry 1, entry 2 is still at index 2.
            RatioInfo hole;
            if (const std::optional<Dictionary> entry = entryDictionary(element))
                hole.title = dictString(*entry, QStringLiteral("title"), QString());
            return hole;
        },
        problem);
    return manager;
}

ColorManager ColorManager::initWithArray(const QVariant& value, QString* problem) {
    ColorManager manager;
    manager.colorArray = readCatalogueEntries<QString>(
        value,
        [](const QVariant& element) -> std::optional<QString> {
            // Only the type is checked here; the text is not parsed as a colour.
            if (element.typeId() != QMetaType::QString) return std::nullopt;
            return element.toString();
        },
        problem);
    return manager;
}

// Does not reject a dictionary: a colour that is missing becomes an empty text.
GradientItem GradientItem::initWithDictionary(const Dictionary& entry) {
    return {dictString(entry, QStringLiteral("start"), QString()),
            dictString(entry, QStringLiteral("end"), QString())};
}

GradientManager GradientManager::initWithArray(const QVariant& value, QString* problem) {
    GradientManager manager;
    manager.gradientArray = readDictionaryEntries<GradientItem>(value, problem);
    return manager;
}

// Missing colours keep the values a new TextStyle starts with, and missing numbers become 0, so a
// partial entry still gives a style.
TextStyle TextStyle::initWithDictionary(const Dictionary& entry) {
    TextStyle style;
    style.textColor = dictString(entry, QStringLiteral("textColor"), style.textColor);
    style.strokeColor = dictString(entry, QStringLiteral("strokeColor"), style.strokeColor);
    style.strokeWidth = dictDouble(entry, QStringLiteral("strokeWidth"), 0);
    style.shadowColor = dictString(entry, QStringLiteral("shadowColor"), style.shadowColor);
    style.shadowOffsetX = dictDouble(entry, QStringLiteral("shadowOffsetX"), 0);
    style.shadowOffsetY = dictDouble(entry, QStringLiteral("shadowOffsetY"), 0);
    return style;
}

TextStyleManager TextStyleManager::initWithArray(const QVariant& value, QString* problem) {
    TextStyleManager manager;
    manager.styles = readDictionaryEntries<TextStyle>(value, problem);
    return manager;
}

}  // namespace lumvik
