#pragma once
// What the text edit panel decides without a display: the sub-tool titles in strip order, what
// each one does, the values its sliders take from a text, and the texts of the two value labels.
// Plain functions of their arguments; any thread.

#include <QString>
#include <QStringList>

#include "lumvik/model/TextInfo.h"

namespace lumvik {

// The sub-panels the text panel shows one at a time.
enum class TextSubPanel { none, font, style, color, gradient, stroke, shadow, pattern };

struct SubToolAction {
    TextSubPanel panel = TextSubPanel::none;  // none: the shown sub-panel stays
    int alignment = -1;                       // 0, 1, 2: report that alignment
    bool seedStroke = false;                  // the stroke slider takes the text's width
    bool seedShadow = false;                  // the shadow sliders take the text's offsets
};

// The slider values of a text, each narrowed to the sliders' float.
struct TextSliderValues {
    float size = 0;
    float opacity = 1;
    float strokeWidth = 0;
    float shadowX = 0;
    float shadowY = 0;

    static TextSliderValues of(const TextInfo& text);
};

class TextEditModel {
  public:
    TextEditModel() = delete;

    // "Font", "Style", "Color", "AlignmentL", "AlignmentC", "AlignmentR", "Text Gradient",
    // "Stroke", "Shadow", "Pattern".
    static const QStringList& subToolTitles();
    // What choosing the title does; an unknown title does nothing.
    static SubToolAction actionFor(const QString& title);
    // The size label: value x 150 truncated toward zero ("37" at 0.25).
    static QString sizeLabel(float value);
    // The opacity label: "%.1f" of the value.
    static QString opacityLabel(float value);
};

}  // namespace lumvik
