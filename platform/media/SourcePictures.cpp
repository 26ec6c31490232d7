/*
 * Turns a composition time into a picture: the track maps the time to a file, stream and source
 * time, and a decoder kept between calls delivers the frame. That decoder stays while times land
 * in the same file and stream. Times without a source share one black picture, made on first need.
 */
#include "platform/media/SourcePictures.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

#include "platform/media/FFmpegUtil.h"
#include "platform/media/VideoDecoder.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace platform::media {

SourcePictures::SourcePictures(CompositionTrackPtr track) : track_(std::move(track)) {}

SourcePictures::~SourcePictures() = default;

std::shared_ptr<AVFrame> SourcePictures::pictureAt(Time compositionTime) {
    const std::optional<SourceTime> source = track_->sourceTimeFor(compositionTime);
    if (!source || !source->track) return black();
    const AssetTrack& track = *source->track;
    // Path and stream are compared, not the track pointer, so two cuts from one file keep the open
    // decoder.
    if (!decoder_ || decoded_->assetPath != track.assetPath ||
        decoded_->streamIndex != track.streamIndex) {
        // Pictures are handed out at their coded size: the output size only names the pool's.
        auto decoder =
            std::make_unique<VideoDecoder>(track.assetPath, track.streamIndex, QSize(), 1);
        decoder->setHandsPictures(true);
        if (const QString failure = decoder->open(); !failure.isEmpty()) {
            error_ = QCoreApplication::translate("Media", "Cannot decode %1: %2")
                         .arg(track.assetPath, failure);
            return nullptr;
        }
        // Both members change only after open() succeeded, so a failure leaves the earlier decoder
        // paired with its own track.
        decoder_ = std::move(decoder);
        decoded_ = source->track;
    }
    // Rounding down keeps the picture still on show: at 25 ticks a second, 0.99 s is tick 24.75
    // and becomes 24.
    const int64_t timestamp = toStreamTimestamp(source->time, decoder_->timeBase(), Rounding::down);
    const std::optional<VideoDecoder::Frame> frame = decoder_->frameAt(timestamp);
    if (!frame || !frame->picture) {
        error_ = QCoreApplication::translate("Media", "Cannot decode %1: %2")
                     .arg(track.assetPath,
                          decoder_->error().isEmpty()
                              ? QCoreApplication::translate("Media", "no frame could be decoded")
                              : decoder_->error());
        return nullptr;
    }
    return frame->picture;
}

std::shared_ptr<AVFrame> SourcePictures::black() {
    if (black_) return black_;
    const QSize size = track_->naturalSize().toSize();
    FramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_YUV420P;
    // 4:2:0 chroma planes have half the width and height, so both are made even: 1919 becomes
    // 1918, and 0 becomes 2.
    frame->width = std::max(2, size.width() & ~1);
    frame->height = std::max(2, size.height() & ~1);
    if (av_frame_get_buffer(frame.get(), 0) < 0) {
        error_ = QCoreApplication::translate("Media", "out of memory for a black frame");
        return nullptr;
    }
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane == 0 ? frame->height : frame->height / 2;
        // In limited range, black is luma 16 with neutral chroma 128; the color_range set below
        // makes readers take 16 as black.
        std::memset(frame->data[plane], plane == 0 ? 16 : 128,
                    size_t(frame->linesize[plane]) * size_t(rows));
    }
    frame->color_range = AVCOL_RANGE_MPEG;
    black_ = std::shared_ptr<AVFrame>(frame.release(), FrameDeleter());
    return black_;
}

}  // namespace platform::media
