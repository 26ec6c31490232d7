/*
 * Turns what the text panels report into plain strings, so that a test can check calls, arguments
 * and order by comparing strings. One object serves both delegate interfaces, and every override
 * appends one line to the same list, in the order of the calls. Calls without arguments are
 * recorded as the bare name, without parentheses.
 */
#pragma once
// A text panels' delegate that records every call, as "name(argument, ...)" lines.

#include <QObject>
#include <QRegularExpression>
#include <QStringList>

#include "lumvik/panels/text/FontViewDelegate.h"
#include "lumvik/panels/text/TextStlDelegate.h"

namespace lumvik::testing {

class RecordingTextDelegate : public QObject, public TextStlDelegate, public FontViewDelegate {
  public:
    void textSizeChanged(double v) override { add("textSizeChanged", v); }
    void textOpacityChanged(double v) override { add("textOpacityChanged", v); }
    void textEditEnded() override { calls << "textEditEnded"; }
    void closeTextPanel() override { calls << "closeTextPanel"; }
    void textAlignmentChosen(int a) override { add("textAlignmentChosen", a); }
    void textColorChosen(const QString& c) override { add("textColorChosen", c); }
    void textStyleChosen(const QString& t, const QString& s, double w) override {
        calls << QStringLiteral("textStyleChosen(%1,%2,%3)").arg(t, s).arg(w);
    }
    void gradientStartChosen(const QString& c) override { add("gradientStartChosen", c); }
    void gradientMiddleChosen(const QString& c) override { add("gradientMiddleChosen", c); }
    void gradientEndChosen(const QString& c) override { add("gradientEndChosen", c); }
    void textStrokeColorChosen(const QString& c) override { add("textStrokeColorChosen", c); }
    void textStrokeWidthChanged(double v) override { add("textStrokeWidthChanged", v); }
    void textShadowColorChosen(const QString& c) override { add("textShadowColorChosen", c); }
    void textShadowXChanged(double v) override { add("textShadowXChanged", v); }
    void textShadowYChanged(double v) override { add("textShadowYChanged", v); }
    void textPatternChosen(const QString& n) override { add("textPatternChosen", n); }
    // A null text is recorded as applyTextAnimation(), the same line as for a text whose string is
    // empty.
    void applyTextAnimation(const TextInfoPtr& t) override {
        add("applyTextAnimation", t ? t->text : QString());
    }
    void addStyledText(const TextInfoPtr& t) override {
        add("addStyledText", t ? t->text : QString());
    }
    void textAnimationSpeedChanged(double v) override { add("textAnimationSpeedChanged", v); }
    void setTextFont(const QString& n) override { add("setTextFont", n); }
    void importFont() override { calls << "importFont"; }

    // The calls whose name starts with prefix.
    QStringList named(const QString& prefix) const {
        // The caret ties the match to the start of the line. The prefix is read as a regular
        // expression, so textShadow finds the X, Y and colour calls alike, and a parenthesis in it
        // has to be escaped.
        return calls.filter(QRegularExpression("^" + prefix));
    }

    QStringList calls;

  private:
    // The value goes in last, so a percent sign in it is not taken for a place marker. A size of
    // 0.5 becomes textSizeChanged(0.5).
    template <typename T>
    void add(const char* name, const T& value) {
        calls << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(value);
    }
};

}  // namespace lumvik::testing
