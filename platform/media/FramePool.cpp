#include "platform/media/FramePool.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/buffer.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include "platform/media/FrameSizeLimits.h"
#include "platform/media/MappedBytes.h"

namespace platform::media {
namespace {

constexpr int kAlign = 64;
// Past each plane: SIMD code may read a little beyond the last row (FFmpeg pads its own too).
constexpr size_t kPlanePadding = 16 + kAlign;

size_t alignUp(size_t value) {
    return (value + kAlign - 1) / kAlign * kAlign;
}

bool planar(AVPixelFormat format) {
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    return descriptor && !(descriptor->flags & (AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL |
                                                AV_PIX_FMT_FLAG_BITSTREAM));
}

// Line sizes for rows of at least width pixels, each a multiple of the alignments asked (and of
// 64 bytes): widens the rows until every plane's lines are.
bool lineSizesFor(AVPixelFormat format, int width, const int* alignments, int lineSizes[4]) {
    for (int wider = width; wider <= width + 4 * kAlign; wider += 2) {
        if (av_image_fill_linesizes(lineSizes, format, wider) < 0) return false;
        bool aligned = true;
        for (int i = 0; i < 4; ++i) {
            const int alignment = alignments ? std::max(alignments[i], 1) : 1;
            aligned &= lineSizes[i] % kAlign == 0 && lineSizes[i] % alignment == 0;
        }
        if (aligned) return true;
    }
    return false;
}

// Frames of megabytes in mappings of their own; smaller ones where FFmpeg puts its own.
AVBufferRef* makeBuffer(size_t size) {
    return size >= kOwnMappingFrom ? mappedBuffer(size) : av_buffer_allocz(size);
}

}  // namespace

FramePool::~FramePool() {
    av_buffer_pool_uninit(&pool_);  // buffers still out go when they are released
}

bool FramePool::allocate(AVFrame* frame) {
    const auto format = AVPixelFormat(frame->format);
    int lineSizes[4];
    if (!planar(format) || frame->width <= 0 || frame->height <= 0 ||
        !lineSizesFor(format, frame->width, nullptr, lineSizes))
        return false;
    return allocate(frame, lineSizes, frame->height);
}

bool FramePool::allocate(AVFrame* frame, const int lineSizes[4], int height) {
    const auto format = AVPixelFormat(frame->format);
    ptrdiff_t strides[4];
    for (int i = 0; i < 4; ++i) strides[i] = lineSizes[i];
    size_t planeSizes[4];
    if (av_image_fill_plane_sizes(planeSizes, format, height, strides) < 0) return false;
    size_t offsets[4] = {}, size = 0;
    for (int i = 0; i < 4; ++i) {
        offsets[i] = size;
        if (planeSizes[i]) size += alignUp(planeSizes[i] + kPlanePadding);
    }
    AVBufferRef* buffer = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!pool_ || size_ != size) {
            // Another size from now on: frames of the old pool still return to it.
            av_buffer_pool_uninit(&pool_);
            pool_ = av_buffer_pool_init(size, makeBuffer);
            size_ = size;
        }
        if (pool_) buffer = av_buffer_pool_get(pool_);
    }
    if (!buffer) return false;
    av_buffer_unref(&frame->buf[0]);
    frame->buf[0] = buffer;
    for (int i = 0; i < 4; ++i) {
        frame->data[i] = planeSizes[i] ? buffer->data + offsets[i] : nullptr;
        frame->linesize[i] = planeSizes[i] ? lineSizes[i] : 0;
    }
    frame->extended_data = frame->data;
    return true;
}

void FramePool::serve(AVCodecContext* codec) {
    codec->opaque = this;
    codec->get_buffer2 = &FramePool::getBuffer;
}

QSize FramePool::refusedSize() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

int FramePool::getBuffer(AVCodecContext* codec, AVFrame* frame, int flags) {
    auto* self = static_cast<FramePool*>(codec->opaque);
    // A stream may grow past the size its head gave, and a frame of 16000 x 16000 is a gigabyte.
    if (int64_t(frame->width) * frame->height > kMostDecodedPixels) {
        std::lock_guard lock(self->mutex_);
        if (self->refused_.isEmpty()) self->refused_ = QSize(frame->width, frame->height);
        return AVERROR(ENOMEM);
    }
    const auto format = AVPixelFormat(frame->format);
    if (codec->codec_type == AVMEDIA_TYPE_VIDEO &&
        (codec->codec->capabilities & AV_CODEC_CAP_DR1) && planar(format)) {
        // The decoder's own padding and alignment, as its default buffers have them.
        int width = frame->width, height = frame->height;
        int alignments[AV_NUM_DATA_POINTERS];
        avcodec_align_dimensions2(codec, &width, &height, alignments);
        int lineSizes[4];
        if (lineSizesFor(format, width, alignments, lineSizes) &&
            self->allocate(frame, lineSizes, height))
            return 0;
    }
    return avcodec_default_get_buffer2(codec, frame, flags);
}

}  // namespace platform::media
