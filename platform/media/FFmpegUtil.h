#pragma once
// Small helpers over the FFmpeg C API shared by the media layer's readers: owning pointers,
// error text, and timestamps as exact times. Internal to platform/media.

#include <QString>
#include <memory>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "platform/media/Time.h"

namespace platform::media {

struct FormatContextDeleter {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecContextDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using FormatContextPtr = std::unique_ptr<AVFormatContext, FormatContextDeleter>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;

// FFmpeg's text for an error code.
QString avErrorText(int code);

// Opens path and reads its stream information (for a video of frames too large to decode, its
// header only); the reason on failure, else empty.
QString openInput(const QString& path, FormatContextPtr& format);
// Opens path and reads only its container's header (and index), without decoding anything to
// learn more of its streams: enough for isCutShort.
QString openContainer(const QString& path, FormatContextPtr& format);
// True when an opened file's index points past its end: a movie cut short after its index was
// written (the demuxer would simply end early).
bool isCutShort(AVFormatContext* format);

// Where the packets of an opened file end (the latest end of any stream's packet), read from
// its last few megabytes; none when the file has no packets there or cannot be read so. For
// files without an index that covers them (a Matroska file cut short loses its cues, and its
// header still declares the whole length).
std::optional<Time> packetsEnd(AVFormatContext* format);
// True when the file has an index of its packets (isCutShort can judge it).
bool hasIndex(AVFormatContext* format);

// A timestamp in time_base units as an exact time.
Time streamTime(int64_t timestamp, AVRational timeBase);
// A time in time_base units, rounded as asked.
int64_t toStreamTimestamp(Time time, AVRational timeBase, Rounding rounding);

}  // namespace platform::media
