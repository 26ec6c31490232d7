/*
 * Turns each request into one finished frame by the cheapest route that fits: the source frame
 * itself, a libswscale resize, or a QPainter drawing over opaque black. The factory function at
 * the end builds a composition with one instruction for the first video track and hands that
 * track's transform to every compositor it makes. Only the linear part of a transform counts,
 * since the picture is centred anew for each render size. The mutex guards the render context and
 * the cached scaler, which requests share.
 */
#include "platform/media/PassthroughCompositor.h"

#include <QCoreApplication>
#include <QPainter>
#include <cmath>
#include <cstring>

extern "C" {
#include <libswscale/swscale.h>
}

namespace platform::media {
namespace {

// Writes only the visible pixels of each row; the padding bytes up to bytesPerRow keep their old
// values.
void fillOpaqueBlack(PixelBuffer& buffer) {
    for (int y = 0; y < buffer.height(); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(buffer.row(y));
        std::fill(row, row + buffer.width(), 0xff000000u);
    }
}

// The image borrows the buffer's bytes, so painting on it lands directly in the frame; the buffer
// must outlive the image.
QImage writableImage(PixelBuffer& buffer) {
    return QImage(buffer.data(), buffer.width(), buffer.height(), buffer.bytesPerRow(),
                  QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

PassthroughCompositor::PassthroughCompositor(std::vector<std::pair<TrackID, QTransform>> transforms)
    : transforms_(std::move(transforms)) {}

PassthroughCompositor::~PassthroughCompositor() {
    sws_freeContext(scaler_);
}

std::optional<QVariantMap> PassthroughCompositor::sourcePixelBufferAttributes() const {
    return QVariantMap{{kPixelBufferPixelFormatTypeKey, kPixelFormatType_32BGRA}};
}

QVariantMap PassthroughCompositor::requiredPixelBufferAttributesForRenderContext() const {
    return {{kPixelBufferPixelFormatTypeKey, kPixelFormatType_32BGRA}};
}

void PassthroughCompositor::renderContextChanged(RenderContextPtr newContext) {
    std::lock_guard lock(mutex_);
    context_ = std::move(newContext);
}

// Translation is dropped because callers measure or place the picture themselves; an unknown track
// gets the identity.
QTransform PassthroughCompositor::transformFor(TrackID trackID) const {
    for (const auto& [id, transform] : transforms_)
        if (id == trackID)
            return QTransform(transform.m11(), transform.m12(), transform.m21(), transform.m22(), 0,
                              0);
    return {};
}

// Measures the coded frame after turning, then applies the resulting scale to the unturned size.
// For 3840x2160 with a quarter turn and a 1080x1920 render size, upright is 2160x3840, the scale
// is 0.5 and the answer is 1920x1080. Reads only transforms_, which is set at construction, so it
// takes no lock.
QSize PassthroughCompositor::preferredSourceSize(TrackID trackID, QSize codedSize,
                                                 QSize renderSize) const {
    if (codedSize.isEmpty() || renderSize.isEmpty()) return codedSize;
    const QRectF upright = transformFor(trackID).mapRect(QRectF(QPointF(0, 0), codedSize));
    const double scale =
        std::min(renderSize.width() / upright.width(), renderSize.height() / upright.height());
    if (scale >= 1) return codedSize;
    // At least one pixel each way: a very long, thin frame could otherwise round to a side of 0.
    return QSize(std::max(1, int(std::lround(codedSize.width() * scale))),
                 std::max(1, int(std::lround(codedSize.height() * scale))));
}

void PassthroughCompositor::startRequest(RequestPtr request) {
    // Held until the request is finished, so requests run one at a time and the scaler is never
    // used by two threads.
    std::lock_guard lock(mutex_);
    const RenderContextPtr context = context_ ? context_ : request->renderContext();
    if (!context) {
        request->finishWithError(
            QCoreApplication::translate("Media", "The compositor has no render context"));
        return;
    }
    PixelBufferPtr source;
    QTransform transform;
    for (const TrackID id : request->sourceTrackIDs()) {
        // The first listed track that has a frame wins; later tracks are not drawn. Its transform
        // stays the identity if none was given for its id.
        if ((source = request->sourceFrameByTrackID(id))) {
            for (const auto& [trackID, trackTransform] : transforms_)
                if (trackID == id) transform = trackTransform;
            break;
        }
    }
    const QSize size = context->size();
    const QTransform linear(transform.m11(), transform.m12(), transform.m21(), transform.m22(), 0,
                            0);
    if (source && linear.isIdentity() && source->width() == size.width() &&
        source->height() == size.height()) {
        request->finishWithComposedVideoFrame(source);  // frames are immutable: share it
        return;
    }
    PixelBufferPtr output = context->newPixelBuffer();
    if (!source) {
        fillOpaqueBlack(*output);
        request->finishWithComposedVideoFrame(output);
        return;
    }
    const QRectF upright = linear.mapRect(QRectF(0, 0, source->width(), source->height()));
    const double scale = std::min(size.width() / upright.width(), size.height() / upright.height());
    const QSizeF fitted = upright.size() * scale;
    // Half the leftover space on each side. A 640x480 source in 1280x720 scales by 1.5 to 960x720,
    // giving a corner of (160, 0) and so black bars left and right.
    const QPointF corner((size.width() - fitted.width()) / 2,
                         (size.height() - fitted.height()) / 2);
    // Bars thinner than half a pixel are ignored and the picture is stretched over the whole
    // output, which therefore needs no black fill first.
    if (linear.isIdentity() && std::abs(corner.x()) < 0.5 && std::abs(corner.y()) < 0.5) {
        // A plain resize: libswscale is much faster than painting.
        scaler_ = sws_getCachedContext(scaler_, source->width(), source->height(), AV_PIX_FMT_BGRA,
                                       size.width(), size.height(), AV_PIX_FMT_BGRA, SWS_BILINEAR,
                                       nullptr, nullptr, nullptr);
        // sws_getCachedContext keeps the old context while sizes and formats match and replaces it
        // otherwise. If it gives none, the painter below does the resize.
        if (scaler_) {
            const uint8_t* in[4] = {source->data(), nullptr, nullptr, nullptr};
            const int inStrides[4] = {source->bytesPerRow(), 0, 0, 0};
            uint8_t* out[4] = {output->data(), nullptr, nullptr, nullptr};
            const int outStrides[4] = {output->bytesPerRow(), 0, 0, 0};
            sws_scale(scaler_, in, inStrides, 0, source->height(), out, outStrides);
            request->finishWithComposedVideoFrame(output);
            return;
        }
    }
    // The painter touches only the area under the picture, so the bars must be black beforehand.
    fillOpaqueBlack(*output);
    QImage target = writableImage(*output);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Source pixels → upright (linear part, moved to the origin) → scaled → centred.
    QTransform placement = linear * QTransform::fromTranslate(-upright.left(), -upright.top()) *
                           QTransform::fromScale(scale, scale) *
                           QTransform::fromTranslate(corner.x(), corner.y());
    // QTransform products apply left to right. A quarter turn mapping (x, y) to (-y, x) puts a
    // 1920x1080 frame at left = -1080; the first translation brings it back to 0 before scaling.
    painter.setTransform(placement);
    painter.drawImage(QPointF(0, 0), source->wrap());
    // Painting must be over before the frame is handed on, as it is immutable from then on.
    painter.end();
    request->finishWithComposedVideoFrame(output);
}

std::shared_ptr<VideoComposition> makePassthroughVideoComposition(
    const MutableComposition& composition, QSizeF renderSize) {
    const auto tracks = composition.tracksWithMediaType(MediaType::video);
    if (tracks.empty()) return nullptr;
    const CompositionTrackPtr track = tracks.front();
    auto video = std::make_shared<VideoComposition>();
    const QRectF upright =
        track->preferredTransform().mapRect(QRectF(QPointF(0, 0), track->naturalSize()));
    video->renderSize = renderSize.isEmpty() ? upright.size() : renderSize;
    // A track without sources has no natural size, so a small non-empty size stands in and later
    // divisions and buffers have something to work with.
    if (video->renderSize.isEmpty()) video->renderSize = QSizeF(16, 16);
    // The first segment whose source has a numeric frame duration decides: 1/30 s stays, 1/240 s
    // becomes 1/60 s. If there is none, the VideoComposition's default remains.
    for (const auto& segment : track->segments()) {
        if (segment.sourceTrack && segment.sourceTrack->minFrameDuration.isNumeric()) {
            // A declared rate is not believed past the highest a movie is made at: a file that
            // says 30,000 frames a second would otherwise give that many output frames.
            video->frameDuration =
                maxTime(segment.sourceTrack->minFrameDuration, kShortestFrameDuration);
            break;
        }
    }
    auto instruction = std::make_shared<VideoCompositionInstruction>();
    // Spans the whole composition, which may outlast this track when another track ends later.
    instruction->range = TimeRange::fromTo(Time::zero(), composition.duration());
    instruction->requiredTrackIDs = std::vector<TrackID>{track->trackID()};
    video->instructions.push_back(instruction);
    const std::vector<std::pair<TrackID, QTransform>> transforms{
        {track->trackID(), track->preferredTransform()}};
    // Captures the transforms by value: the factory does not need the composition to stay alive,
    // and later changes to the track's transform do not reach it.
    video->customVideoCompositorFactory = [transforms] {
        return std::make_shared<PassthroughCompositor>(transforms);
    };
    return video;
}

}  // namespace platform::media
