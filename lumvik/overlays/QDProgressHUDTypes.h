#pragma once
// Value types of the status HUD (QDProgressHUD): its colour styles, dimming masks, spinner kinds
// and the names of the notifications it posts. Plain values; any thread.

#include <QString>
#include <optional>

namespace lumvik {

enum class QDProgressHUDStyle { light = 0, dark = 1, custom = 2 };
enum class QDProgressHUDMaskType { none = 1, clear = 2, black = 3, gradient = 4, custom = 5 };
enum class QDProgressHUDAnimationType { flat = 0, native = 1 };

std::optional<QDProgressHUDStyle> qdStyleFromRawValue(int raw);
std::optional<QDProgressHUDMaskType> qdMaskTypeFromRawValue(int raw);
std::optional<QDProgressHUDAnimationType> qdAnimationTypeFromRawValue(int raw);

// The six notification names and, last, the user-info key that carries the status text.
enum class QDNotificationName {
    didReceiveTouchEvent,
    didTouchDownInside,
    willDisappear,
    didDisappear,
    willAppear,
    didAppear,
    statusUserInfoKey,
};

QString qdNotificationString(QDNotificationName name);  // "QDProgressHUDWillAppear", ...
std::optional<QDNotificationName> qdNotificationFromString(const QString& text);

// The progress value that means "no ring".
inline constexpr float qdNoProgress = -1;

}  // namespace lumvik
