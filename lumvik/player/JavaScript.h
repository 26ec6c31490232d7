#pragma once
// Script statements sent to the player page, the builders of calls on its "player" object, the
// number texts they use, and the wrapper that turns a page exception into an answer. Any thread.

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumvik::player {

// One script statement; its text always ends with ";".
class WebVideoPlayerJavaScript {
  public:
    explicit WebVideoPlayerJavaScript(const QString& text);

    // "player": the page's global through which its player is reached.
    static const QString& playerObjectName();

    const QString& rawValue() const { return rawValue_; }
    // Scripts addressed to the page's player wait until it has left its idle state.
    bool addressesPlayer() const { return rawValue_.startsWith(playerObjectName()); }

    QJsonObject toJson() const;
    static std::optional<WebVideoPlayerJavaScript> fromJson(const QJsonObject& object);
    bool operator==(const WebVideoPlayerJavaScript&) const = default;

  private:
    QString rawValue_;
};

// "player." + expression + ";".
WebVideoPlayerJavaScript javaScriptPlayerExpression(const QString& expression);
// "player." + function + "(" + parameters joined by ", " + ");".
WebVideoPlayerJavaScript javaScriptCall(const QString& function,
                                        const QStringList& parameters = {});

// The shortest text that reads back as the same number, with at least one digit after the point
// in plain form: 30 gives "30.0", 0.5 gives "0.5".
QString javaScriptNumber(double value);
QString javaScriptBoolean(bool value);

// A script that evaluates script and answers {"value": ..., "undefined": bool} or, when it
// throws or does not parse, {"exception": message}: script evaluation in a web view has no error
// channel of its own.
QString wrapForEvaluation(const WebVideoPlayerJavaScript& script);

}  // namespace lumvik::player
