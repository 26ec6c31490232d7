#include "platform/media/Asset.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRectF>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/display.h>
}

#include "platform/media/FFmpegUtil.h"

namespace platform::media {
namespace {

// The display matrix's linear part, moved so that the coded rectangle lands on the positive
// quadrant with its corner at the origin: the form the platform's files carry for right-angle
// rotations, whatever translation the container stored.
QTransform transformFromDisplayMatrix(const int32_t* matrix, QSizeF size) {
    if (!matrix) return {};
    const auto fixed = [&](int i) { return double(matrix[i]) / 65536.0; };
    QTransform linear(fixed(0), fixed(1), fixed(3), fixed(4), 0, 0);
    const QRectF mapped = linear.mapRect(QRectF(QPointF(0, 0), size));
    return QTransform(linear.m11(), linear.m12(), linear.m21(), linear.m22(), -mapped.left(),
                      -mapped.top());
}

std::shared_ptr<AssetTrack> makeTrack(const QString& path, const AVFormatContext* format,
                                      const AVStream* stream) {
    const AVCodecParameters* par = stream->codecpar;
    auto track = std::make_shared<AssetTrack>();
    track->assetPath = path;
    track->streamIndex = stream->index;
    track->mediaType = par->codec_type == AVMEDIA_TYPE_VIDEO ? MediaType::video : MediaType::audio;

    Time duration = Time::invalid();
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
        duration = streamTime(stream->duration, stream->time_base);
        if (stream->start_time != AV_NOPTS_VALUE && stream->start_time > 0)
            duration += streamTime(stream->start_time, stream->time_base);
    } else if (format->duration != AV_NOPTS_VALUE && format->duration > 0) {
        duration = Time::make(format->duration, AV_TIME_BASE);
    }
    track->timeRange = {Time::zero(), duration.isNumeric() ? duration : Time::zero()};

    if (track->mediaType == MediaType::video) {
        track->naturalSize = QSizeF(par->width, par->height);
        size_t sideSize = 0;
        const auto* matrix = reinterpret_cast<const int32_t*>(
            av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &sideSize));
        if (sideSize >= 9 * sizeof(int32_t))
            track->preferredTransform = transformFromDisplayMatrix(matrix, track->naturalSize);
        AVRational rate = stream->avg_frame_rate;
        if (rate.num <= 0 || rate.den <= 0) rate = stream->r_frame_rate;
        if (rate.num > 0 && rate.den > 0) {
            track->nominalFrameRate = float(av_q2d(rate));
            track->minFrameDuration = Time::make(rate.den, rate.num);
        } else {
            track->minFrameDuration = Time::make(1, 30);
        }
    } else {
        track->sampleRate = par->sample_rate;
        track->channelCount = par->ch_layout.nb_channels;
    }
    return track;
}

// Past this declared length the file's tail is read to check it. Shorter files are left as they
// say: reading the tail costs a seek for every asset opened.
const Time kCheckedFrom = Time::make(10 * 60, 1);
// Packets read from the tail at most; a tail that goes on longer is left unjudged.
constexpr int kTailPackets = 20000;

// The end of each stream's last packet, by stream index, read from the file's tail: a damaged or
// crafted header may declare a length that the packets come nowhere near (a 2 s movie saying it
// lasts for years). Empty when the tail could not be read to its end.
std::map<int, Time> packetEnds(AVFormatContext* format, Time declared) {
    std::map<int, Time> ends;
    const int64_t target = toStreamTimestamp(declared, AVRational{1, AV_TIME_BASE}, Rounding::down);
    if (avformat_seek_file(format, -1, INT64_MIN, target, target, 0) < 0) return ends;
    const std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(
        av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
    if (!packet) return ends;
    for (int n = 0; n < kTailPackets; ++n) {
        const int code = av_read_frame(format, packet.get());
        if (code == AVERROR_EOF) return ends;
        if (code < 0) break;
        const int64_t at = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (at != AV_NOPTS_VALUE && packet->stream_index >= 0 &&
            unsigned(packet->stream_index) < format->nb_streams) {
            const AVRational base = format->streams[packet->stream_index]->time_base;
            const Time end = streamTime(at + std::max<int64_t>(packet->duration, 0), base);
            Time& known = ends.try_emplace(packet->stream_index, end).first->second;
            known = maxTime(known, end);
        }
        av_packet_unref(packet.get());
    }
    return {};
}

}  // namespace

QSizeF AssetTrack::displaySize() const {
    const QRectF mapped = preferredTransform.mapRect(QRectF(QPointF(0, 0), naturalSize));
    return mapped.size();
}

std::shared_ptr<Asset> Asset::make(const QString& path) {
    std::shared_ptr<Asset> asset(new Asset);
    asset->path_ = path;
    const QString name = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    if (path.isEmpty()) {
        asset->error_ = QCoreApplication::translate("Media", "No media file given");
        return asset;
    }
    FormatContextPtr format;
    const QString failure = openInput(path, format);
    if (!failure.isEmpty()) {
        asset->error_ =
            QCoreApplication::translate("Media", "Cannot read %1: %2").arg(name, failure);
        return asset;
    }

    if (const AVDictionaryEntry* entry =
            av_dict_get(format->metadata, "creation_time", nullptr, 0)) {
        QDateTime date = QDateTime::fromString(QString::fromUtf8(entry->value), Qt::ISODateWithMs);
        if (!date.isValid())
            date = QDateTime::fromString(QString::fromUtf8(entry->value), Qt::ISODate);
        // Files written without a clock carry the container epoch of 1904 or zero: no date.
        if (date.isValid() && date.date().year() > 1970) asset->creationDate_ = date;
    }
    std::vector<std::shared_ptr<AssetTrack>> tracks;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO) continue;
        if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;  // cover art
        tracks.push_back(makeTrack(path, format.get(), stream));
    }
    // The container's own track ids (QuickTime's tkhd ids) when they are usable, else 1, 2, ….
    std::set<int> ids;
    for (const auto& track : tracks) {
        const int id = format->streams[track->streamIndex]->id;
        if (id > 0) ids.insert(id);
    }
    Time declared = Time::zero();
    for (const auto& track : tracks) declared = maxTime(declared, track->timeRange.end());
    if (declared > kCheckedFrom) {
        const std::map<int, Time> ends = packetEnds(format.get(), declared);
        Time last = Time::zero();
        for (const auto& [stream, end] : ends) last = maxTime(last, end);
        for (const auto& track : tracks) {
            if (ends.empty()) break;
            const auto end = ends.find(track->streamIndex);
            const Time real = end != ends.end() ? end->second : last;
            if (real < track->timeRange.end()) track->timeRange.duration = real;
        }
    }
    const bool ownIds = ids.size() == tracks.size();
    for (const auto& track : tracks) {
        track->trackID = ownIds ? format->streams[track->streamIndex]->id : track->streamIndex + 1;
        asset->duration_ = maxTime(asset->duration_, track->timeRange.end());
        asset->tracks_.push_back(track);
    }
    return asset;
}

std::vector<AssetTrackPtr> Asset::tracksWithMediaType(MediaType type) const {
    std::vector<AssetTrackPtr> result;
    for (const auto& track : tracks_)
        if (track->mediaType == type) result.push_back(track);
    return result;
}

AssetTrackPtr Asset::trackWithTrackID(TrackID id) const {
    for (const auto& track : tracks_)
        if (track->trackID == id) return track;
    return nullptr;
}

bool Asset::hasAudio() const {
    return !tracksWithMediaType(MediaType::audio).empty();
}

bool Asset::hasVideo() const {
    return !tracksWithMediaType(MediaType::video).empty();
}

}  // namespace platform::media
