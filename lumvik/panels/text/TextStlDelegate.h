#pragma once
// How the text panel and its sub-panels report a change of the selected text to the editor.
// Every call comes on the GUI thread; the editor acts on the text selected at that moment and
// ignores the call when the selection is not a text. Each requirement does nothing by default,
// so an implementer may take them one group at a time.

#include <QString>

#include "lumvik/model/TextInfo.h"

namespace lumvik {

class TextStlDelegate {
  public:
    virtual ~TextStlDelegate() = default;

    // The size and opacity sliders (while dragging); the end of any text slider's change.
    virtual void textSizeChanged(double value) {}
    virtual void textOpacityChanged(double value) {}
    virtual void textEditEnded() {}
    virtual void closeTextPanel() {}
    // 0 left, 1 centre, 2 right.
    virtual void textAlignmentChosen(int alignment) {}
    // Colours are hex texts ("#rrggbb").
    virtual void textColorChosen(const QString& color) {}
    virtual void textStyleChosen(const QString& textColor, const QString& strokeColor,
                                 double strokeWidth) {}
    virtual void gradientStartChosen(const QString& color) {}
    virtual void gradientMiddleChosen(const QString& color) {}
    virtual void gradientEndChosen(const QString& color) {}
    virtual void textStrokeColorChosen(const QString& color) {}
    virtual void textStrokeWidthChanged(double value) {}
    virtual void textShadowColorChosen(const QString& color) {}
    virtual void textShadowXChanged(double value) {}
    virtual void textShadowYChanged(double value) {}
    // A pattern image name, as the pattern panel lists it.
    virtual void textPatternChosen(const QString& name) {}
    // The first text layer of a style of the text-animation catalogue (a copy the panel made).
    virtual void applyTextAnimation(const TextInfoPtr& style) {}
    virtual void addStyledText(const TextInfoPtr& style) {}
    // Seconds the text's animation lasts.
    virtual void textAnimationSpeedChanged(double value) {}
};

}  // namespace lumvik
