/*
 * Builds the script text sent to the page. A call is assembled from a function name and ready-made
 * parameter texts, prefixed with the player object and closed with a semicolon by the constructor;
 * wrapForEvaluation then packs the statement into an expression that reports a value or an
 * exception. Parameters are joined as they are, so callers must already have turned them into
 * valid script.
 */
#include "lumvik/player/JavaScript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <cmath>

namespace lumvik::player {

// The semicolon is added only when it is not already the last character, so passing a statement's
// own text again, as fromJson does, leaves it unchanged.
WebVideoPlayerJavaScript::WebVideoPlayerJavaScript(const QString& text)
    : rawValue_(text.endsWith(QLatin1Char(';')) ? text : text + QLatin1Char(';')) {}

const QString& WebVideoPlayerJavaScript::playerObjectName() {
    static const QString name = QStringLiteral("player");
    return name;
}

QJsonObject WebVideoPlayerJavaScript::toJson() const {
    return {{QStringLiteral("rawValue"), rawValue_}};
}

std::optional<WebVideoPlayerJavaScript> WebVideoPlayerJavaScript::fromJson(
    const QJsonObject& object) {
    const QJsonValue value = object.value(QStringLiteral("rawValue"));
    if (!value.isString()) return std::nullopt;
    return WebVideoPlayerJavaScript(value.toString());
}

WebVideoPlayerJavaScript javaScriptPlayerExpression(const QString& expression) {
    return WebVideoPlayerJavaScript(WebVideoPlayerJavaScript::playerObjectName() +
                                    QLatin1Char('.') + expression);
}

WebVideoPlayerJavaScript javaScriptCall(const QString& function, const QStringList& parameters) {
    return javaScriptPlayerExpression(function + QLatin1Char('(') +
                                      parameters.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

QString javaScriptNumber(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 30 is formatted as "30" and becomes "30.0". A text with an exponent, such as "1e+21", must
    // stay as it is: "1e+21.0" would not parse as a number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString javaScriptBoolean(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString wrapForEvaluation(const WebVideoPlayerJavaScript& script) {
    // The statement travels as a JSON string literal, so no text of it can end the wrapper early.
    const QByteArray literal =
        QJsonDocument(QJsonArray{script.rawValue()}).toJson(QJsonDocument::Compact);
    const QString quoted = QString::fromUtf8(literal.mid(1, literal.size() - 2));
    // Calling eval as (0,eval) runs the script in the page's global scope instead of inside this
    // function. An undefined result is sent as null plus a flag, so it can be told from a real
    // null.
    return QStringLiteral(
               "(function(){try{var v=(0,eval)(%1);"
               "return {value:v===undefined?null:v,undefined:v===undefined};}"
               "catch(e){return {exception:String(e&&e.message!==undefined?e.message:e)};}})()")
        .arg(quoted);
}

}  // namespace lumvik::player
