/*
 * Checks the loosely typed answers of the page and turns them into C++ values or errors. The cast
 * for the wanted type looks at the type the QVariant really holds before reading it, because
 * QVariant's own conversions would accept, for example, a numeric string as a number. When a cast
 * fails, the type name and the readable form of the answer make up the reason. Converters can be
 * chained: a later one runs the earlier one first and passes its error on unchanged.
 */
#include "lumvik/player/ResponseConverter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <cmath>

namespace lumvik::player {

// A QVariant holding a nullptr is valid, unlike a default QVariant, which keeps the script's null
// apart from no answer.
QVariant javaScriptNull() {
    return QVariant::fromValue(nullptr);
}

bool isJavaScriptNull(const QVariant& raw) {
    return raw.metaType() == QMetaType::fromType<std::nullptr_t>();
}

QString describeRawAnswer(const QVariant& raw) {
    // No answer and null are told apart on the QVariant itself, before the conversion to JSON.
    if (!raw.isValid()) return QStringLiteral("nil");
    if (isJavaScriptNull(raw)) return QStringLiteral("null");
    const QJsonValue value = QJsonValue::fromVariant(raw);
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // The quotes show that a text such as 5 arrived as a string and not as a number.
    if (value.isString()) return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    if (value.isBool()) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble()) return javaScriptNumber(value.toDouble());
    return raw.toString();
}

namespace converters {

// Succeeds whatever the script answered, even with no answer at all.
JavaScriptEvaluationResponseConverter<NoValue> ignoreResponse() {
    return {[](const WebVideoPlayerJavaScript&, const QVariant&) -> EvaluationResult<NoValue> {
        return NoValue{};
    }};
}

namespace {
// Bool is left out on purpose of strictness: true is not read as 1.
bool isNumber(const QVariant& raw) {
    switch (raw.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}
}  // namespace

bool castRaw(const QVariant& raw, double& out) {
    if (!isNumber(raw)) return false;
    out = raw.toDouble();
    return true;
}

// Page numbers usually arrive as doubles, so only whole, finite values up to 2 to the power 53
// pass; beyond that a double cannot hold every integer. 3.0 gives 3, while 3.5 and 1e16 are
// refused.
bool castRaw(const QVariant& raw, qint64& out) {
    if (!isNumber(raw)) return false;
    const double value = raw.toDouble();
    if (!std::isfinite(value) || value != std::floor(value) ||
        std::fabs(value) > 9.007199254740992e15)
        return false;
    out = raw.toLongLong();
    return true;
}

bool castRaw(const QVariant& raw, bool& out) {
    if (raw.metaType().id() != QMetaType::Bool) return false;
    out = raw.toBool();
    return true;
}

bool castRaw(const QVariant& raw, QString& out) {
    if (raw.metaType().id() != QMetaType::QString) return false;
    out = raw.toString();
    return true;
}

bool castRaw(const QVariant& raw, QVariantMap& out) {
    if (raw.metaType().id() != QMetaType::QVariantMap) return false;
    out = raw.toMap();
    return true;
}

// One wrong element refuses the whole list, and out then keeps the elements read before it, so it
// is meaningful only after true. An empty list succeeds.
bool castRaw(const QVariant& raw, std::vector<double>& out) {
    if (raw.metaType().id() != QMetaType::QVariantList) return false;
    out.clear();
    for (const QVariant& element : raw.toList()) {
        double value = 0;
        if (!castRaw(element, value)) return false;
        out.push_back(value);
    }
    return true;
}

bool castRaw(const QVariant& raw, QStringList& out) {
    if (raw.metaType().id() != QMetaType::QVariantList) return false;
    out.clear();
    for (const QVariant& element : raw.toList()) {
        QString value;
        if (!castRaw(element, value)) return false;
        out << value;
    }
    return true;
}

// The pointer only selects the overload and is never read; typeCast passes null. A new type for
// typeCast needs both a castRaw and a typeName.
QString typeName(const double*) {
    return QStringLiteral("Double");
}
QString typeName(const qint64*) {
    return QStringLiteral("Int");
}
QString typeName(const bool*) {
    return QStringLiteral("Bool");
}
QString typeName(const QString*) {
    return QStringLiteral("String");
}
QString typeName(const QVariantMap*) {
    return QStringLiteral("Dictionary<String, Any>");
}
QString typeName(const std::vector<double>*) {
    return QStringLiteral("Array<Double>");
}
QString typeName(const QStringList*) {
    return QStringLiteral("Array<String>");
}

JavaScriptEvaluationResponseConverter<WebVideoPlayerPlaybackState> playbackState(
    JavaScriptEvaluationResponseConverter<qint64> earlier) {
    // The earlier converter is captured by value, so the returned one does not depend on the
    // argument's lifetime.
    return {[earlier](const WebVideoPlayerJavaScript& script,
                      const QVariant& raw) -> EvaluationResult<WebVideoPlayerPlaybackState> {
        const EvaluationResult<qint64> code = earlier.convert(script, raw);
        if (!code.succeeded()) return code.error();
        if (auto state = playback::stateFromRawValue(code.value())) return *state;
        // The cast itself worked, so the error carries the integer code as the response in place
        // of the raw answer, and no underlying error.
        return WebVideoPlayerAPIError{
            script.rawValue(), QVariant(code.value()), std::nullopt,
            QStringLiteral("Unknown PlaybackState RawRepresentable-RawValue: %1")
                .arg(code.value())};
    }};
}

}  // namespace converters
}  // namespace lumvik::player
