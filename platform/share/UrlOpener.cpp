/*
 * Accepts a valid link whose scheme is in a list fixed at construction, in upper or lower case;
 * openURL makes the same check, so refused links leave no record.
 */
#include "platform/share/UrlOpener.h"

namespace platform::share {

DesktopUrlOpener::DesktopUrlOpener(QStringList takenSchemes)
    : takenSchemes_(std::move(takenSchemes)) {}

bool DesktopUrlOpener::canOpenURL(const QUrl& url) const {
    return url.isValid() && takenSchemes_.contains(url.scheme(), Qt::CaseInsensitive);
}

bool DesktopUrlOpener::openURL(const QUrl& url) {
    if (!canOpenURL(url)) return false;
    opened_ << url;
    return true;
}

}  // namespace platform::share
