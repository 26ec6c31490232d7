#include "platform/media/VideoDecoder.h"

#include <QCoreApplication>
#include <algorithm>

#include "platform/media/FrameSizeLimits.h"

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace platform::media {

VideoDecoder::VideoDecoder(const QString& path, int streamIndex, QSize outputSize, int poolCapacity)
    : path_(path),
      streamIndex_(streamIndex),
      outputSize_(outputSize),
      poolCapacity_(std::max(poolCapacity, 1)) {}

VideoDecoder::~VideoDecoder() {
    sws_freeContext(scaler_);
}

QString VideoDecoder::open() {
    const QString failure = openInput(path_, format_);
    if (!failure.isEmpty()) return error_ = failure;
    if (streamIndex_ < 0) {
        const int main = av_find_best_stream(format_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (main < 0) {
            format_.reset();
            return error_ = QCoreApplication::translate("Media", "the file has no video stream");
        }
        streamIndex_ = main;
    }
    if (unsigned(streamIndex_) >= format_->nb_streams ||
        format_->streams[streamIndex_]->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) {
        format_.reset();
        return error_ = QCoreApplication::translate("Media", "the file has no video stream %1")
                            .arg(streamIndex_);
    }
    stream_ = format_->streams[streamIndex_];
    // Only this stream's packets matter; the demuxer skips the rest cheaply.
    for (unsigned i = 0; i < format_->nb_streams; ++i)
        if (int(i) != streamIndex_) format_->streams[i]->discard = AVDISCARD_ALL;
    const AVCodecParameters* par = stream_->codecpar;
    if (const QString oversize = oversizeReason(QSize(par->width, par->height));
        !oversize.isEmpty()) {
        format_.reset();
        return error_ = oversize;
    }
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) {
        format_.reset();
        return error_ = QCoreApplication::translate("Media", "no decoder for %1")
                            .arg(avcodec_get_name(par->codec_id));
    }
    codec_.reset(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(codec_.get(), par);
    codec_->pkt_timebase = stream_->time_base;
    // The cores the process may run on, not the machine's: under an affinity mask more decoder
    // threads only take turns and hold more frames.
    // Each frame thread holds frames of its own (and, with the C library's allocator, an arena
    // of address space): very large frames are decoded on one, and small ones gain nothing from
    // more, while a project may decode many small clips.
    const int64_t pixels = int64_t(par->width) * par->height;
    const bool huge = pixels > int64_t(4096) * 4096, small = pixels <= 640 * 480;
    codec_->thread_count = huge || small ? 1 : std::clamp(av_cpu_count(), 1, 4);
    codec_->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    framePool_.serve(codec_.get());
    const int code = avcodec_open2(codec_.get(), codec, nullptr);
    if (code < 0) {
        format_.reset();
        return error_ = QCoreApplication::translate("Media", "cannot open the %1 decoder: %2")
                            .arg(avcodec_get_name(par->codec_id), avErrorText(code));
    }
    packet_.reset(av_packet_alloc());
    timeBase_ = stream_->time_base;
    firstPts_ = stream_->start_time != AV_NOPTS_VALUE ? stream_->start_time : 0;
    AVRational rate = stream_->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = stream_->r_frame_rate;
    if (rate.num > 0 && rate.den > 0)
        frameStep_ = std::max<int64_t>(1, av_rescale_q(1, av_inv_q(rate), timeBase_));
    if (outputSize_.isEmpty()) outputSize_ = QSize(par->width, par->height);
    if (outputSize_.isEmpty()) {
        format_.reset();
        return error_ = QCoreApplication::translate("Media", "the video has no frame size");
    }
    pool_ = PixelBufferPool::make(outputSize_.width(), outputSize_.height(), poolCapacity_);
    return {};
}

FramePtr VideoDecoder::receiveFrame() {
    FramePtr frame(av_frame_alloc());
    while (true) {
        const int received = avcodec_receive_frame(codec_.get(), frame.get());
        if (received == 0) return frame;
        if (received != AVERROR(EAGAIN) || demuxEnded_) return nullptr;
        // The decoder wants input: one packet of our stream, or the end of the stream (a read
        // error, as in a truncated file, ends it too).
        while (true) {
            const int read = av_read_frame(format_.get(), packet_.get());
            if (read < 0) {
                avcodec_send_packet(codec_.get(), nullptr);
                demuxEnded_ = true;
                break;
            }
            const bool ours = packet_->stream_index == streamIndex_;
            const int sent = ours ? avcodec_send_packet(codec_.get(), packet_.get()) : -1;
            av_packet_unref(packet_.get());
            if (ours && sent >= 0)
                break;  // corrupt packets are skipped, not frames grown too large
            if (failedGrowing()) return nullptr;
        }
    }
}

bool VideoDecoder::failedGrowing() {
    if (grown_) return true;
    const QSize refused = framePool_.refusedSize();
    if (refused.isEmpty()) return false;
    grown_ = true;
    error_ = grownReason(refused);
    return true;
}

std::optional<VideoDecoder::Decoded> VideoDecoder::decodeOne() {
    if (grown_) return std::nullopt;
    FramePtr frame = receiveFrame();
    if (!frame) {
        failedGrowing();
        return std::nullopt;
    }
    // Every frame's size is checked, not only the head's: a stream may grow (a decoder that
    // takes no frames from the pool has made this one already, but no more are made).
    if (const QString grown = grownReason(QSize(frame->width, frame->height)); !grown.isEmpty()) {
        grown_ = true;
        error_ = grown;
        return std::nullopt;
    }
    int64_t pts = frame->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = frame->pts;
    if (pts == AV_NOPTS_VALUE) pts = lastPts_ == INT64_MIN ? firstPts_ : lastPts_ + frameStep_;
    lastPts_ = pts;
    ++decodedFrames_;
    Decoded decoded{std::move(frame), pts, atStart_, nullptr, nullptr};
    atStart_ = false;
    return decoded;
}

bool VideoDecoder::worthSeeking(int64_t from, int64_t to) const {
    if (to - from <= 2 * frameStep_) return false;
    const int index = av_index_search_timestamp(stream_, to, AVSEEK_FLAG_BACKWARD);
    if (index >= 0) {
        if (const AVIndexEntry* entry = avformat_index_get_entry(stream_, index))
            return entry->timestamp > from;
    }
    return to - from > av_rescale_q(1, AVRational{1, 1}, timeBase_);
}

void VideoDecoder::seekTo(int64_t timestamp) {
    int64_t back = 0;
    for (int attempt = 0;; ++attempt) {
        // Seeks land on a keyframe near the target, which with reordered frames or a damaged
        // index can lie after it: step back further, and finally start from the beginning.
        const bool fromStart = attempt >= 4 || timestamp - back <= firstPts_;
        const int64_t target = fromStart ? firstPts_ : timestamp - back;
        int code = av_seek_frame(format_.get(), streamIndex_, target, AVSEEK_FLAG_BACKWARD);
        if (code < 0 && fromStart)
            code = avformat_seek_file(format_.get(), streamIndex_, INT64_MIN, target, target, 0);
        avcodec_flush_buffers(codec_.get());
        current_.reset();
        pending_.reset();
        ended_ = demuxEnded_ = false;
        lastPts_ = INT64_MIN;
        atStart_ = fromStart && code >= 0;
        ++seeks_;
        pending_ = decodeOne();
        if (fromStart) {
            ended_ = !pending_;
            return;
        }
        if (pending_ && pending_->pts <= timestamp) return;
        back = back ? back * 2 : std::max(frameStep_, av_rescale_q(1, AVRational{1, 1}, timeBase_));
    }
}

VideoDecoder::Frame VideoDecoder::hand(Decoded& decoded) {
    if (handsPictures_ && decoded.frame)
        decoded.picture = std::shared_ptr<AVFrame>(decoded.frame.release(), FrameDeleter());
    if (!decoded.buffer && decoded.frame) {
        const AVFrame* frame = decoded.frame.get();
        scaler_ = sws_getCachedContext(
            scaler_, frame->width, frame->height, AVPixelFormat(frame->format), outputSize_.width(),
            outputSize_.height(), AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler_) {
            if (error_.isEmpty())
                error_ =
                    QCoreApplication::translate("Media", "cannot convert frames of pixel format %1")
                        .arg(av_get_pix_fmt_name(AVPixelFormat(frame->format)));
        } else {
            int colorspace = SWS_CS_DEFAULT;
            if (frame->colorspace == AVCOL_SPC_BT709) colorspace = SWS_CS_ITU709;
            if (frame->colorspace == AVCOL_SPC_BT2020_NCL ||
                frame->colorspace == AVCOL_SPC_BT2020_CL)
                colorspace = SWS_CS_BT2020;
            const int fullRange = frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
            sws_setColorspaceDetails(scaler_, sws_getCoefficients(colorspace), fullRange,
                                     sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
            PixelBufferPtr buffer = pool_->acquire();
            uint8_t* planes[4] = {buffer->data(), nullptr, nullptr, nullptr};
            int strides[4] = {buffer->bytesPerRow(), 0, 0, 0};
            sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, planes, strides);
            // Formats without alpha come out with every alpha 255.
            const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
            buffer->setOpaque(format && !(format->flags & AV_PIX_FMT_FLAG_ALPHA));
            decoded.buffer = std::move(buffer);
        }
        decoded.frame.reset();  // the decoder's picture is no longer needed
    }
    Frame result;
    result.buffer = decoded.buffer;
    result.picture = decoded.picture;
    result.start = decoded.pts;
    result.coverFrom = decoded.first ? INT64_MIN : decoded.pts;
    result.end = pending_ ? pending_->pts : INT64_MAX;
    return result;
}

std::optional<VideoDecoder::Frame> VideoDecoder::frameAt(int64_t timestamp) {
    if (!format_ || grown_) return std::nullopt;
    timestamp = std::max(timestamp, firstPts_);
    const bool alreadyThere =
        current_ && current_->pts <= timestamp && (pending_ ? pending_->pts > timestamp : ended_);
    const bool forward = current_ && current_->pts <= timestamp &&
                         (alreadyThere || !worthSeeking(current_->pts, timestamp));
    if (!forward) seekTo(timestamp);
    while (true) {
        if (!pending_ && !ended_) {
            pending_ = decodeOne();
            ended_ = !pending_;
        }
        if (!pending_ || (current_ && pending_->pts > timestamp)) break;
        // With no earlier frame, the first one shows from the start.
        if (!current_ && pending_->pts > timestamp) pending_->first = true;
        current_ = std::move(pending_);
        pending_.reset();
    }
    // A stream that grew too large fails, rather than showing its last small frame on.
    if (grown_) return std::nullopt;
    if (!current_) {
        if (error_.isEmpty())
            error_ = QCoreApplication::translate("Media", "no frame could be decoded");
        return std::nullopt;
    }
    return hand(*current_);
}

std::optional<VideoDecoder::Frame> VideoDecoder::nextFrame() {
    if (!format_ || grown_) return std::nullopt;
    if (!current_) return frameAt(firstPts_);
    if (!pending_ && !ended_) {
        pending_ = decodeOne();
        ended_ = !pending_;
    }
    if (!pending_) return std::nullopt;
    current_ = std::move(pending_);
    pending_ = decodeOne();
    ended_ = !pending_;
    if (grown_) return std::nullopt;
    return hand(*current_);
}

}  // namespace platform::media
