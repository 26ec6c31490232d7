/*
 * Works out where a frame lands in a view and which part of it is seen. placement() is pure
 * geometry with the bounds at the origin; videoRect() feeds it the player's current frame and
 * moves the result to the real bounds.
 */
#include "platform/media/PlayerLayer.h"

namespace platform::media {

PlayerLayer::Placement PlayerLayer::placement(QSizeF bounds, QSizeF frameSize,
                                              VideoGravity gravity) {
    if (bounds.isEmpty() || frameSize.isEmpty()) return {};
    const QRectF whole(QPointF(0, 0), frameSize);
    switch (gravity) {
        case VideoGravity::resize:
            return {QRectF(QPointF(0, 0), bounds), whole};
        case VideoGravity::resizeAspect: {
            // A 400x400 frame in 1000x500 bounds becomes 500x500 with its corner at (250, 0).
            const QSizeF fitted = frameSize.scaled(bounds, Qt::KeepAspectRatio);
            const QPointF corner((bounds.width() - fitted.width()) / 2,
                                 (bounds.height() - fitted.height()) / 2);
            return {QRectF(corner, fitted), whole};
        }
        case VideoGravity::resizeAspectFill: {
            // The part of the frame with the bounds' shape, centred.
            const QSizeF shown = bounds.scaled(frameSize, Qt::KeepAspectRatio);
            const QPointF corner((frameSize.width() - shown.width()) / 2,
                                 (frameSize.height() - shown.height()) / 2);
            return {QRectF(QPointF(0, 0), bounds), QRectF(corner, shown)};
        }
    }
    return {};
}

QRectF PlayerLayer::videoRect(QRectF bounds) const {
    if (!isReadyForDisplay()) return {};
    const PixelBufferPtr frame = player_->currentFrame();
    const Placement place =
        placement(bounds.size(), QSizeF(frame->width(), frame->height()), videoGravity);
    return place.target.translated(bounds.topLeft()).intersected(bounds);
}

}  // namespace platform::media
