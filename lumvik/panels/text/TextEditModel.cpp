/*
 * Turns a text's fields, a sub-tool title or a slider value into what the panel shows, keeping no
 * state between calls. The titles of subToolTitles() double as keys: actionFor() compares them
 * exactly, so a title changed in one place must change in the other, and a translated title would
 * match nothing.
 */
#include "lumvik/panels/text/TextEditModel.h"

#include <cmath>
#include <cstdio>

namespace lumvik {

TextSliderValues TextSliderValues::of(const TextInfo& text) {
    TextSliderValues values;
    // The size slider follows the text's line height.
    values.size = static_cast<float>(text.textLineHeight);
    values.opacity = text.opacity;
    values.strokeWidth = static_cast<float>(text.textStrokeWidth);
    values.shadowX = static_cast<float>(text.textShadowX);
    values.shadowY = static_cast<float>(text.textShadowY);
    return values;
}

const QStringList& TextEditModel::subToolTitles() {
    // QT_TRANSLATE_NOOP only marks each title for extraction under the context "SubTool"; the list
    // holds the untranslated text.
    static const QStringList titles{QStringLiteral(QT_TRANSLATE_NOOP("SubTool", "Font")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("SubTool", "Style")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("SubTool", "Color")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("SubTool", "AlignmentL")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("SubTool", "AlignmentC")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("SubTool", "AlignmentR")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("SubTool", "Text Gradient")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("SubTool", "Stroke")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("SubTool", "Shadow")),
                                    QStringLiteral(QT_TRANSLATE_NOOP("SubTool", "Pattern"))};
    return titles;
}

SubToolAction TextEditModel::actionFor(const QString& title) {
    // Starts as "do nothing" (no panel, alignment -1, no seeding), which is what an unmatched
    // title returns.
    SubToolAction action;
    if (title == QLatin1String("Font"))
        action.panel = TextSubPanel::font;
    else if (title == QLatin1String("Style"))
        action.panel = TextSubPanel::style;
    else if (title == QLatin1String("Color"))
        action.panel = TextSubPanel::color;
    else if (title == QLatin1String("Text Gradient"))
        action.panel = TextSubPanel::gradient;
    else if (title == QLatin1String("Pattern"))
        action.panel = TextSubPanel::pattern;
    else if (title == QLatin1String("Stroke")) {
        action.panel = TextSubPanel::stroke;
        // Asks for the slider to be set from the text as the panel opens; otherwise it could show
        // a width the text doesn't have.
        action.seedStroke = true;
    } else if (title == QLatin1String("Shadow")) {
        action.panel = TextSubPanel::shadow;
        action.seedShadow = true;
    } else if (title == QLatin1String("AlignmentL"))
        action.alignment = 0;
    else if (title == QLatin1String("AlignmentC"))
        action.alignment = 1;
    else if (title == QLatin1String("AlignmentR"))
        action.alignment = 2;
    return action;
}

QString TextEditModel::sizeLabel(float value) {
    // Truncation means 0.25 gives 37.5 and shows 37, and a value just below 1 shows 149.
    const double shown = std::trunc(static_cast<double>(value) * 150.0);
    // Converting a NaN or an infinity to an integer is undefined, so those show "0" instead.
    if (!std::isfinite(shown)) return QStringLiteral("0");
    return QString::number(static_cast<qint64>(shown));
}

QString TextEditModel::opacityLabel(float value) {
    // The C library's rounding (0.25 shows "0.2"), as the label always had.
    char text[64];
    // Even the largest float fits the buffer: 39 digits, a sign, the decimal point, one decimal
    // and the terminator.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return QString::fromLatin1(text);
}

}  // namespace lumvik
