/*
 * Answers each permission request inside the call itself, with a fixed result and no system
 * prompt. The two review calls share one text but differ in reach: one only logs it untranslated,
 * the other translates it and prefers the present callback.
 */
#include "platform/services/Permissions.h"

#include <QCoreApplication>
#include <QDebug>

namespace platform::services {

void NotificationCenter::requestAuthorization(int, std::function<void(bool)> answer) {
    if (answer) answer(false);
}

QString trackingStatusText(TrackingStatus status) {
    switch (status) {
        case TrackingStatus::notDetermined:
            return QStringLiteral("Not Determined");
        case TrackingStatus::restricted:
            return QStringLiteral("Restricted");
        case TrackingStatus::denied:
            return QStringLiteral("Denied");
        case TrackingStatus::authorized:
            return QStringLiteral("Authorized");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return QStringLiteral("Unknown");
}

void TrackingConsent::requestAuthorization(std::function<void(TrackingStatus)> answer) {
    if (answer) answer(TrackingStatus::restricted);
}

QString TrackingConsent::advertisingIdentifier() const {
    return QStringLiteral("00000000-0000-0000-0000-000000000000");
}

// The macro only marks the text for the translation tools. Its context must match the one given to
// translate() in reviewAsked(), or the lookup finds nothing.
const char* const ReviewPrompt::unavailableText = QT_TRANSLATE_NOOP(
    "ReviewPrompt", "Rating Lumvik in a store is not available on this computer.");

void ReviewPrompt::requestReview() {
    qInfo().noquote() << unavailableText;
}

void ReviewPrompt::reviewAsked() {
    const QString text = QCoreApplication::translate("ReviewPrompt", unavailableText);
    if (present)
        present(text);
    else
        qInfo().noquote() << text;
}

}  // namespace platform::services
