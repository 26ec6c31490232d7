/*
 * Holds the items in memory and checks their expiry only when they are read, with no timer.
 */
#include "platform/share/Pasteboard.h"

namespace platform::share {

MemoryPasteboard::MemoryPasteboard(Clock clock) : clock_(std::move(clock)) {}

QDateTime MemoryPasteboard::now() const {
    return clock_ ? clock_() : QDateTime::currentDateTimeUtc();
}

void MemoryPasteboard::setItems(const QList<QVariantMap>& items, const QDateTime& expirationDate) {
    items_ = items;
    expirationDate_ = expirationDate;
    ++changeCount_;
}

QList<QVariantMap> MemoryPasteboard::items() const {
    // The expiration instant itself already counts as expired. Clearing leaves changeCount_ alone.
    if (expirationDate_.isValid() && now() >= expirationDate_) items_.clear();
    return items_;
}

}  // namespace platform::share
