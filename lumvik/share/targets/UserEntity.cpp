/*
 * Walks a JSON reply down through nested objects and gives up with nullopt at the first one that
 * is absent or not an object. Both helpers check a value's type before they convert it, so a null
 * or a number is not taken for an empty string.
 */
#include "lumvik/share/targets/UserEntity.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace lumvik {

namespace {

std::optional<QJsonObject> object(const QJsonObject& parent, const char* key) {
    const QJsonValue value = parent.value(QLatin1String(key));
    if (!value.isObject()) return std::nullopt;
    return value.toObject();
}

std::optional<QString> text(const QJsonObject& parent, const char* key) {
    const QJsonValue value = parent.value(QLatin1String(key));
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

}  // namespace

std::optional<UserEntity> UserEntity::decode(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const auto data = object(document.object(), "data");
    if (!data) return std::nullopt;
    const auto me = object(*data, "me");
    if (!me) return std::nullopt;
    const auto bitmoji = object(*me, "bitmoji");
    if (!bitmoji) return std::nullopt;
    // A reply of {"data":{"me":{"bitmoji":{}}}} still decodes, with both fields empty.
    return UserEntity{text(*me, "displayName"), text(*bitmoji, "avatar")};
}

}  // namespace lumvik
