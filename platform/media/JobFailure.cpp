/*
 * Turns an exception into one translated line by testing for two telling types first, then falling
 * back on what().
 */
#include "platform/media/JobFailure.h"

#include <QCoreApplication>
#include <new>
#include <system_error>

namespace platform::media {

QString jobFailureReason(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QCoreApplication::translate("Media", "out of memory");
    // Uses the error code's message rather than what(), which may add text of its own.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return QCoreApplication::translate("Media", "the system refused a thread or lock (%1)")
            .arg(QString::fromStdString(system->code().message()));
    return QCoreApplication::translate("Media", "an internal error (%1)")
        .arg(QString::fromUtf8(error.what()));
}

QString unknownJobFailureReason() {
    return QCoreApplication::translate("Media", "an internal error");
}

}  // namespace platform::media
