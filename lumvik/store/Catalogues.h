#pragma once
// The plain catalogues of the shipped "AppData": aspect ratios, colour swatches, gradients and
// text styles. Built once by SharedManager from the value of their key, read-only afterwards;
// read on the GUI thread.
//
// Each initWithArray takes the key's value. Anything that is not a list gives an empty catalogue
// and an entry of another shape is left out; either way *problem (when given) gets one line.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "lumvik/storedform/DictionaryForm.h"

namespace lumvik {

// One aspect ratio; a project's ratioIndex is a position in RatioManager::ratioArray.
struct RatioInfo {
    QString title;
    double width = 0;
    double height = 0;

    // "width" and "height" are number texts; a missing one reads as 0, and an entry with a side of
    // another type is not a ratio (nullopt).
    static std::optional<RatioInfo> initWithDictionary(const Dictionary& entry);

    // Whether a canvas can be made of it: both sides positive and finite. An entry of another
    // shape keeps its place in the catalogue as a ratio of no size, which no project can use.
    bool usable() const;
};

struct RatioManager {
    // Projects name their ratio by index: an entry that is no ratio keeps its place as an
    // unusable one, so that the ratios after it keep theirs.
    QList<RatioInfo> ratioArray;

    static RatioManager initWithArray(const QVariant& value, QString* problem = nullptr);
};

// Hex colour texts, as shipped; elements that are not texts are left out.
struct ColorManager {
    QStringList colorArray;

    static ColorManager initWithArray(const QVariant& value, QString* problem = nullptr);
};

struct GradientItem {
    QString start;  // hex colour
    QString end;    // hex colour

    static GradientItem initWithDictionary(const Dictionary& entry);
};

struct GradientManager {
    QList<GradientItem> gradientArray;

    static GradientManager initWithArray(const QVariant& value, QString* problem = nullptr);
};

struct TextStyle {
    QString textColor = QStringLiteral("#ffffff");
    QString strokeColor = QStringLiteral("#000000");
    double strokeWidth = 0;
    QString shadowColor = QStringLiteral("#000000");
    double shadowOffsetX = 0;
    double shadowOffsetY = 0;

    static TextStyle initWithDictionary(const Dictionary& entry);
};

struct TextStyleManager {
    QList<TextStyle> styles;

    static TextStyleManager initWithArray(const QVariant& value, QString* problem = nullptr);
};

}  // namespace lumvik
