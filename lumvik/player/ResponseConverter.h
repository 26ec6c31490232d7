#pragma once
// The typed answers of scripts evaluated in the player page: the error of a failed evaluation and
// the converters that cast and reshape the page's raw answer. Pure functions; any thread.
//
// A raw answer is a QVariant: invalid for no answer, a null std::nullptr_t for the script's null,
// otherwise a double, bool, QString, QVariantList or QVariantMap as the web view hands them over.

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "lumvik/player/InformationTypes.h"
#include "lumvik/player/JavaScript.h"

namespace lumvik::player {

struct WebVideoPlayerAPIError {
    QString javaScript;
    QVariant javaScriptResponse;
    std::optional<QString> underlyingError;
    std::optional<QString> reason;
};

// Success with a T, or failure with an APIError.
template <typename T>
class EvaluationResult {
  public:
    EvaluationResult(T value) : result_(std::move(value)) {}                       // NOLINT
    EvaluationResult(WebVideoPlayerAPIError error) : result_(std::move(error)) {}  // NOLINT

    bool succeeded() const { return result_.index() == 0; }
    const T& value() const { return std::get<0>(result_); }
    const WebVideoPlayerAPIError& error() const { return std::get<1>(result_); }

  private:
    std::variant<T, WebVideoPlayerAPIError> result_;
};

// The answer type of scripts whose answer is ignored.
using NoValue = std::monostate;

template <typename T>
struct JavaScriptEvaluationResponseConverter {
    using Output = T;
    std::function<EvaluationResult<T>(const WebVideoPlayerJavaScript&, const QVariant&)> convert;
};

// The null marker of a raw answer.
QVariant javaScriptNull();
bool isJavaScriptNull(const QVariant& raw);
// A readable text of a raw answer: "nil" for none, else its JSON-like text.
QString describeRawAnswer(const QVariant& raw);

namespace converters {

JavaScriptEvaluationResponseConverter<NoValue> ignoreResponse();

// Reads raw as T when it holds one; the type names appear in the failure reason.
bool castRaw(const QVariant& raw, double& out);
bool castRaw(const QVariant& raw, qint64& out);
bool castRaw(const QVariant& raw, bool& out);
bool castRaw(const QVariant& raw, QString& out);
bool castRaw(const QVariant& raw, QVariantMap& out);
bool castRaw(const QVariant& raw, std::vector<double>& out);
bool castRaw(const QVariant& raw, QStringList& out);
QString typeName(const double*);
QString typeName(const qint64*);
QString typeName(const bool*);
QString typeName(const QString*);
QString typeName(const QVariantMap*);
QString typeName(const std::vector<double>*);
QString typeName(const QStringList*);

template <typename T>
JavaScriptEvaluationResponseConverter<T> typeCast() {
    return {[](const WebVideoPlayerJavaScript& script, const QVariant& raw) -> EvaluationResult<T> {
        T value{};
        if (raw.isValid() && castRaw(raw, value)) return value;
        return WebVideoPlayerAPIError{
            script.rawValue(), raw, std::nullopt,
            QStringLiteral("Type-Cast failed. Expected type: %1. But found: %2")
                .arg(typeName(static_cast<const T*>(nullptr)), describeRawAnswer(raw))};
    }};
}

// D needs static std::optional<D> fromJson(const QJsonObject&, QString* error).
template <typename D>
JavaScriptEvaluationResponseConverter<D> decode(
    JavaScriptEvaluationResponseConverter<QVariantMap> earlier) {
    return {[earlier](const WebVideoPlayerJavaScript& script,
                      const QVariant& raw) -> EvaluationResult<D> {
        const EvaluationResult<QVariantMap> map = earlier.convert(script, raw);
        if (!map.succeeded()) return map.error();
        QString error;
        if (auto decoded = D::fromJson(QJsonObject::fromVariantMap(map.value()), &error))
            return *decoded;
        return WebVideoPlayerAPIError{script.rawValue(), QVariant(map.value()), error,
                                      QStringLiteral("Decoding failed: ") + error};
    }};
}

JavaScriptEvaluationResponseConverter<WebVideoPlayerPlaybackState> playbackState(
    JavaScriptEvaluationResponseConverter<qint64> earlier);

}  // namespace converters

}  // namespace lumvik::player
