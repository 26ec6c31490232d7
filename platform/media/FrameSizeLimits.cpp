#include "platform/media/FrameSizeLimits.h"

#include <QCoreApplication>

namespace platform::media {
namespace {

// The text (with the width, the height and the limit in millions) when coded is beyond it.
QString refusal(QSize coded, const QString& text) {
    if (int64_t(coded.width()) * coded.height() <= kMostDecodedPixels) return {};
    return text.arg(coded.width()).arg(coded.height()).arg(kMostDecodedPixels / 1000000);
}

}  // namespace

QString oversizeReason(QSize coded) {
    return refusal(coded, QCoreApplication::translate(
                              "Media",
                              "its frames are %1 x %2 pixels, more than the %3 million "
                              "decoded here"));
}

QString grownReason(QSize coded) {
    return refusal(
        coded, QCoreApplication::translate("Media",
                                           "its frames grow to %1 x %2 pixels, more than the %3 "
                                           "million decoded here"));
}

}  // namespace platform::media
