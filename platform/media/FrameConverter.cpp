#include "platform/media/FrameConverter.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <thread>

namespace platform::media {
namespace {

// Idle frames kept: the writer's queue plus the one being encoded.
constexpr size_t kIdleFrames = 4;

int conversionThreads() {
    return int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
}

}  // namespace

std::shared_ptr<FrameConverter> FrameConverter::make(int width, int height) {
    return std::shared_ptr<FrameConverter>(new FrameConverter(width, height));
}

FrameConverter::FrameConverter(int width, int height) : width_(width), height_(height) {}

FrameConverter::~FrameConverter() {
    sws_freeContext(scaler_);
    for (AVFrame* frame : idle_) av_frame_free(&frame);
}

void FrameConverter::giveBack(AVFrame* frame) {
    {
        std::lock_guard lock(mutex_);
        if (idle_.size() < kIdleFrames && av_frame_is_writable(frame)) {
            idle_.push_back(frame);
            return;
        }
    }
    av_frame_free(&frame);
}

VideoFramePtr FrameConverter::convert(const PixelBuffer& buffer, QString* error) {
    if (!scaler_ || sourceWidth_ != buffer.width() || sourceHeight_ != buffer.height()) {
        sws_freeContext(scaler_);
        scaler_ = sws_alloc_context();
        av_opt_set_int(scaler_, "srcw", buffer.width(), 0);
        av_opt_set_int(scaler_, "srch", buffer.height(), 0);
        av_opt_set_int(scaler_, "src_format", AV_PIX_FMT_BGRA, 0);
        av_opt_set_int(scaler_, "dstw", width_, 0);
        av_opt_set_int(scaler_, "dsth", height_, 0);
        av_opt_set_int(scaler_, "dst_format", AV_PIX_FMT_YUV420P, 0);
        // Same size: only chroma is subsampled, where a cheap filter is as good.
        const bool scaling = buffer.width() != width_ || buffer.height() != height_;
        av_opt_set_int(scaler_, "sws_flags", scaling ? SWS_BICUBIC : SWS_FAST_BILINEAR, 0);
        av_opt_set_int(scaler_, "threads", conversionThreads(), 0);
        if (sws_init_context(scaler_, nullptr, nullptr) < 0) {
            sws_freeContext(scaler_);
            scaler_ = nullptr;
            *error = QStringLiteral("cannot convert %1x%2 frames to %3x%4")
                         .arg(buffer.width())
                         .arg(buffer.height())
                         .arg(width_)
                         .arg(height_);
            return nullptr;
        }
        // Our buffers are RGB in full range; the movie is BT.709 YUV in video range.
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        sws_setColorspaceDetails(scaler_, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
        sourceWidth_ = buffer.width();
        sourceHeight_ = buffer.height();
    }

    AVFrame* frame = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            frame = idle_.back();
            idle_.pop_back();
        }
    }
    if (!frame) {
        frame = av_frame_alloc();
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = width_;
        frame->height = height_;
        if (av_frame_get_buffer(frame, 0) < 0) {
            av_frame_free(&frame);
            *error = QStringLiteral("out of memory for a %1x%2 frame").arg(width_).arg(height_);
            return nullptr;
        }
    }
    frame->color_primaries = AVCOL_PRI_BT709;
    frame->color_trc = AVCOL_TRC_BT709;
    frame->colorspace = AVCOL_SPC_BT709;
    frame->color_range = AVCOL_RANGE_MPEG;
    std::weak_ptr<FrameConverter> owner = weak_from_this();
    VideoFramePtr result(frame, [owner](AVFrame* released) {
        if (auto converter = owner.lock())
            converter->giveBack(released);
        else
            av_frame_free(&released);
    });

    AVFrame* source = av_frame_alloc();
    source->format = AV_PIX_FMT_BGRA;
    source->width = buffer.width();
    source->height = buffer.height();
    source->data[0] = const_cast<uint8_t*>(buffer.data());
    source->linesize[0] = buffer.bytesPerRow();
    const int converted = sws_scale_frame(scaler_, frame, source);
    av_frame_free(&source);  // it owns no buffers
    if (converted < 0) {
        *error = QStringLiteral("colour conversion failed");
        return nullptr;
    }
    return result;
}

}  // namespace platform::media
