#include "platform/media/FFmpegUtil.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <mutex>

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
    const QFileInfo info(path);
    if (!info.exists()) return QCoreApplication::translate("Media", "no such file");
    if (info.isDir()) return QCoreApplication::translate("Media", "it is a folder");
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

}  // namespace platform::media
