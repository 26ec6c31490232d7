/*
 * Converts the HUD's enums from raw integers, and its notification names to and from text. The
 * integers are checked against each enum's range before the cast, so a number that names no
 * enumerator gives no value. Both name conversions use one table, which keeps them in step.
 */
#include "lumvik/overlays/QDProgressHUDTypes.h"

#include <array>

namespace lumvik {
namespace {

// The enum value is the index, so the entries must keep the order of QDNotificationName, and a new
// enumerator needs its text at the same position.
constexpr std::array<const char*, 7> notificationNames = {
    "QDProgressHUDDidReceiveTouchEvent", "QDProgressHUDDidTouchDownInside",
    "QDProgressHUDWillDisappear",        "QDProgressHUDDidDisappear",
    "QDProgressHUDWillAppear",           "QDProgressHUDDidAppear",
    "QDProgressHUDStatusUserInfoKey",
};

}  // namespace

std::optional<QDProgressHUDStyle> qdStyleFromRawValue(int raw) {
    if (raw < 0 || raw > 2) return std::nullopt;
    return QDProgressHUDStyle(raw);
}

std::optional<QDProgressHUDMaskType> qdMaskTypeFromRawValue(int raw) {
    // Mask types start at 1, so 0 is refused here although it is valid for the other two enums.
    if (raw < 1 || raw > 5) return std::nullopt;
    return QDProgressHUDMaskType(raw);
}

std::optional<QDProgressHUDAnimationType> qdAnimationTypeFromRawValue(int raw) {
    if (raw < 0 || raw > 1) return std::nullopt;
    return QDProgressHUDAnimationType(raw);
}

QString qdNotificationString(QDNotificationName name) {
    return QString::fromLatin1(notificationNames[size_t(name)]);
}

std::optional<QDNotificationName> qdNotificationFromString(const QString& text) {
    for (size_t i = 0; i < notificationNames.size(); ++i)
        if (text == QLatin1String(notificationNames[i])) return QDNotificationName(i);
    return std::nullopt;
}

}  // namespace lumvik
