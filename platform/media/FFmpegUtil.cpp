#include "platform/media/FFmpegUtil.h"

#include <QFileInfo>
#include <mutex>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace platform::media {

QString avErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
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
    if (!info.exists()) return QStringLiteral("no such file");
    if (info.isDir()) return QStringLiteral("it is a folder");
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
