/*
 * Fails each request of both kits with a translated error, ignoring the content passed in. The
 * callbacks run before the call returns, on the caller's thread, so a caller must be ready for its
 * answer while still inside the request.
 */
#include "platform/share/SocialKits.h"

#include <QCoreApplication>

namespace platform::share {

void DesktopLoginKit::fetchUserData(const QString&, const QVariantMap&, DataCallback,
                                    FailureCallback failure) {
    // The success callback is never called. The failure callback is called unchecked, so it must
    // not be empty.
    failure(KitError{QCoreApplication::translate(
        "SocialKits", "The social network's profile is not available on this platform.")});
}

void DesktopLoginKit::login(QObject*, LoginCallback completion) {
    completion(false, KitError{QCoreApplication::translate(
                          "SocialKits",
                          "The social network's login is not available on this "
                          "platform, so nothing was sent.")});
}

void DesktopCameraKit::startSending(const SnapVideoContent&, SendCallback completion) {
    completion(KitError{QCoreApplication::translate(
        "SocialKits",
        "The social network's camera is not available on this platform, so nothing was sent.")});
}

}  // namespace platform::share
