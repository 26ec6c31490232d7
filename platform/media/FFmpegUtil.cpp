#include "platform/media/FFmpegUtil.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <mutex>

#include "platform/foundation/RegularFile.h"
#include "platform/media/FrameSizeLimits.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace platform::media {

QString avErrorText(int code) {
    // What a person's files and disk give rise to is said in the interface's language; FFmpeg
    // words the rarer codes in English only, so they keep a translated lead.
    switch (code) {
        case AVERROR(ENOENT):
            return QCoreApplication::translate("Media", "no such file");
        case AVERROR(EACCES):
        case AVERROR(EPERM):
            return QCoreApplication::translate("Media", "permission denied");
        case AVERROR(ENOSPC):
        case AVERROR(EDQUOT):
            return QCoreApplication::translate("Media", "the disk is full");
        case AVERROR(EFBIG):
            return QCoreApplication::translate("Media", "the file has grown too large");
        case AVERROR(EROFS):
            return QCoreApplication::translate("Media", "the disk is read-only");
        case AVERROR(EIO):
            return QCoreApplication::translate("Media", "the disk could not be read or written");
        case AVERROR(ENOMEM):
            return QCoreApplication::translate("Media", "out of memory");
        case AVERROR_INVALIDDATA:
            return QCoreApplication::translate("Media",
                                               "the data is damaged or of an unknown kind");
        case AVERROR_EOF:
            return QCoreApplication::translate("Media", "the file ends too early");
        case AVERROR_DECODER_NOT_FOUND:
        case AVERROR_DEMUXER_NOT_FOUND:
            return QCoreApplication::translate("Media", "this kind of file cannot be read here");
        case AVERROR_ENCODER_NOT_FOUND:
        case AVERROR_MUXER_NOT_FOUND:
            return QCoreApplication::translate("Media", "this kind of file cannot be written here");
        default:
            break;
    }
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QCoreApplication::translate("Media", "media error %1 (%2)")
        .arg(code)
        .arg(QString::fromUtf8(text));
}

QString openInput(const QString& path, FormatContextPtr& format) {
    if (QString failure = openContainer(path, format); !failure.isEmpty()) return failure;
    // Learning more would decode a frame, which for frames too large to decode here takes
    // seconds and the memory of the whole frame: such a file is known by its header alone.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO &&
            !oversizeReason(QSize(par->width, par->height)).isEmpty())
            return {};
    }
    // Decodes a frame or more of each stream: a few tens of milliseconds for a large movie.
    const int code = avformat_find_stream_info(format.get(), nullptr);
    if (code < 0) {
        format.reset();
        return avErrorText(code);
    }
    return {};
}

QString openContainer(const QString& path, FormatContextPtr& format) {
    // Damaged input is reported through the returned reasons; FFmpeg's own lines would only
    // repeat them, many times over.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
    // Opening a pipe would wait for a writer for ever, and a device may never end.
    if (QString problem = platform::regularFileProblem(path); !problem.isEmpty()) return problem;
    AVFormatContext* raw = nullptr;
    const QByteArray encoded = QFile::encodeName(path);
    const int code = avformat_open_input(&raw, encoded.constData(), nullptr, nullptr);
    if (code < 0) return avErrorText(code);
    format.reset(raw);
    return {};
}

Time streamTime(int64_t timestamp, AVRational timeBase) {
    if (timeBase.num == 1) return Time::make(timestamp, timeBase.den);
    return Time::make(timestamp, timeBase.den).multiplyByRatio(timeBase.num, 1);
}

int64_t toStreamTimestamp(Time time, AVRational timeBase, Rounding rounding) {
    if (time.isPositiveInfinity()) return INT64_MAX;
    if (time.isNegativeInfinity() || !time.isValid()) return INT64_MIN;
    // time.value / time.timescale seconds over num / den seconds per unit.
    const __int128 numerator = __int128(time.value) * timeBase.den;
    const __int128 denominator = __int128(time.timescale) * timeBase.num;
    return int64_t(divideRounded(numerator, denominator, rounding));
}

bool isCutShort(AVFormatContext* format) {
    const int64_t size = format && format->pb ? avio_size(format->pb) : -1;
    if (size <= 0) return false;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream* stream = format->streams[i];
        const int entries = avformat_index_get_entries_count(stream);
        if (entries <= 0) continue;
        const AVIndexEntry* last = avformat_index_get_entry(stream, entries - 1);
        if (last && last->pos + last->size > size) return true;
    }
    return false;
}

bool hasIndex(AVFormatContext* format) {
    for (unsigned i = 0; format && i < format->nb_streams; ++i)
        if (avformat_index_get_entries_count(format->streams[i]) > 0) return true;
    return false;
}

std::optional<Time> packetsEnd(AVFormatContext* format) {
    // Enough for the last seconds of any ordinary movie; the demuxer finds the next packet.
    constexpr int64_t kTail = 4 << 20;
    constexpr int kMostPackets = 20000;
    const int64_t size = format && format->pb ? avio_size(format->pb) : -1;
    if (size <= 0) return std::nullopt;
    if (avformat_seek_file(format, -1, INT64_MIN, std::max<int64_t>(0, size - kTail), INT64_MAX,
                           AVSEEK_FLAG_BYTE) < 0)
        return std::nullopt;
    const PacketPtr packet(av_packet_alloc());
    if (!packet) return std::nullopt;
    std::optional<Time> end;
    for (int n = 0; n < kMostPackets; ++n) {
        if (av_read_frame(format, packet.get()) < 0) break;
        const int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (at != AV_NOPTS_VALUE && packet->stream_index >= 0 &&
            unsigned(packet->stream_index) < format->nb_streams) {
            // Asset times are the streams' own timestamps.
            const Time packetEnd = streamTime(at + std::max<int64_t>(packet->duration, 0),
                                              format->streams[packet->stream_index]->time_base);
            end = end ? maxTime(*end, packetEnd) : packetEnd;
        }
        av_packet_unref(packet.get());
    }
    return end;
}

}  // namespace platform::media
