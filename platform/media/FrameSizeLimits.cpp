#include "platform/media/FrameSizeLimits.h"

#include <QCoreApplication>

namespace platform::media {

QString oversizeReason(QSize coded) {
    if (int64_t(coded.width()) * coded.height() <= kMostDecodedPixels) return {};
    return QCoreApplication::translate(
               "Media", "its frames are %1 x %2 pixels, more than the %3 million decoded here")
        .arg(coded.width())
        .arg(coded.height())
        .arg(kMostDecodedPixels / 1000000);
}

}  // namespace platform::media
