#include "lumvik/composition/CompositionTracks.h"

#include <QCoreApplication>

#include "platform/media/FrameSizeLimits.h"

namespace lumvik {

namespace media = platform::media;
using media::Time;
using media::TimeRange;

namespace {

constexpr int32_t kTimescale = 1000000000;
// A content repeats its asset range at most this often; more means a range too short to be meant.
constexpr int64_t kMostPieces = 100000;

media::AssetTrackPtr firstTrack(const media::Asset& asset, media::MediaType type) {
    const auto tracks = asset.tracksWithMediaType(type);
    return tracks.empty() ? nullptr : tracks.front();
}

QString insertionError(const QString& what, const QString& file, const QString& why) {
    return QCoreApplication::translate("Composition", "the %1 of \"%2\" cannot be inserted: %3")
        .arg(what, file, why);
}

// Why an asset gives nothing of that kind: its reading error, or that it holds none.
QString unusableReason(const media::Asset& asset, const QString& missing) {
    return asset.error().isEmpty() ? missing : asset.error();
}

}  // namespace

Time seconds(double value) {
    return Time::withSeconds(value, kTimescale);
}

VideoInsertion CompositionTracks::insertVideo(const ContentInfo& content, bool withSound,
                                              double remaining, double at) {
    // A slot with no file yet shows the shipped blank movie; a named file must give a picture.
    const media::AssetPtr asset = content.asset();
    const media::AssetTrackPtr sourceVideo = firstTrack(*asset, media::MediaType::video);
    if (!sourceVideo) {
        if (content.fileName.isEmpty()) return {};
        return {std::nullopt,
                {},
                content.namedFilePath().isEmpty()
                    ? content.notFoundReason()
                    : unusableReason(*asset, QCoreApplication::translate(
                                                 "Composition", "there is no picture in it"))};
    }
    if (const QString oversize = media::oversizeReason(sourceVideo->naturalSize.toSize());
        !oversize.isEmpty())
        return {std::nullopt, {}, oversize};
    const Time rangeStart = seconds(content.assetStart);
    const Time rangeLength = seconds(content.assetDuration);
    Time left = seconds(remaining);
    // A range of no length would have to repeat for ever to fill the content's time: a content
    // with time to fill and a file of its own shows nothing, and says so.
    if (!(rangeLength > Time::zero())) {
        if (!(left > Time::zero()) || content.fileName.isEmpty()) return {};
        return {std::nullopt,
                {},
                QCoreApplication::translate("Composition", "the stretch of it in use lasts %1 s")
                    .arg(content.assetDuration)};
    }
    if (left > Time::zero() &&
        (!left.isNumeric() || left.seconds() / rangeLength.seconds() > kMostPieces))
        return {std::nullopt,
                QCoreApplication::translate(
                    "Composition", "the used stretch of \"%1\" (%2 s) is too short to fill %3 s")
                    .arg(content.fileName)
                    .arg(content.assetDuration)
                    .arg(remaining)};

    const media::CompositionTrackPtr video = composition_.addMutableTrack(media::MediaType::video);
    if (!video) return {};
    const media::AssetTrackPtr sourceAudio =
        withSound ? firstTrack(*asset, media::MediaType::audio) : nullptr;
    media::CompositionTrackPtr audio =
        sourceAudio ? composition_.addMutableTrack(media::MediaType::audio) : nullptr;

    Time insertAt = seconds(at);
    std::optional<TimeRange> lastPiece;
    while (left > Time::zero()) {
        // A repeat that could not run a whole frame would show only its first picture, as a
        // flash of the clip's start: the repeat before it is slowed down to cover it instead.
        if (lastPiece && left < kFrameDuration) {
            video->scaleTimeRange(*lastPiece, lastPiece->duration + left);
            break;
        }
        const TimeRange piece{rangeStart, media::minTime(rangeLength, left)};
        QString why;
        if (!video->insertTimeRange(piece, sourceVideo, insertAt, &why))
            return {std::nullopt, insertionError(QStringLiteral("video"), content.fileName, why)};
        // A sound that stops before the picture leaves the rest of the piece silent.
        const TimeRange sound = piece.intersection(sourceAudio ? sourceAudio->timeRange : piece);
        if (audio && !sound.isEmpty()) {
            if (!audio->insertTimeRange(sound, sourceAudio, insertAt + sound.start - piece.start,
                                        &why))
                return {std::nullopt,
                        insertionError(QStringLiteral("sound"), content.fileName, why)};
            audioMix_.inputParameters.emplace_back(audio->trackID());
        }
        lastPiece = TimeRange{insertAt, piece.duration};
        left -= piece.duration;
        insertAt += piece.duration;
    }
    return {video->trackID(), {}};
}

VideoInsertion CompositionTracks::insertMaskMovie(const QString& path, Time start,
                                                  Time visibleLength) {
    const media::AssetPtr asset = media::Asset::make(path);
    const media::AssetTrackPtr source = firstTrack(*asset, media::MediaType::video);
    if (!source || !(source->timeRange.duration > Time::zero())) return {};
    const media::CompositionTrackPtr track = composition_.addMutableTrack(media::MediaType::video);
    if (!track) return {};
    const Time used = media::minTime(visibleLength, source->timeRange.duration);
    QString why;
    if (!track->insertTimeRange({Time::zero(), used}, source, start, &why))
        return {
            std::nullopt,
            insertionError(QCoreApplication::translate("Composition", "mask movie"), path, why)};
    // The movie's final tenth of a second holds until the layer's end; a movie shorter than a
    // tenth has no such stretch to hold and plays as it is.
    const Time tenth = seconds(0.1);
    if (used >= tenth)
        track->scaleTimeRange({start + used - tenth, tenth},
                              media::maxTime(tenth, visibleLength - used + tenth));
    return {track->trackID(), {}};
}

VideoInsertion CompositionTracks::insertBlankMovie(const QString& path, Time total) {
    const media::CompositionTrackPtr track = composition_.addMutableTrack(media::MediaType::video);
    if (!track) return {};
    const media::AssetTrackPtr source =
        path.isEmpty() ? nullptr : firstTrack(*media::Asset::make(path), media::MediaType::video);
    if (source && source->timeRange.duration > Time::zero()) {
        QString why;
        const TimeRange whole{Time::zero(), source->timeRange.duration};
        if (!track->insertTimeRange(whole, source, Time::zero(), &why))
            return {std::nullopt,
                    insertionError(QCoreApplication::translate("Composition", "timing movie"), path,
                                   why)};
        track->scaleTimeRange(whole, total);
    }
    return {track->trackID(), {}};
}

QString CompositionTracks::insertMusic(const MusicInfo& music, QString* unusable) {
    if (music.contentFile.isEmpty()) return {};
    const media::AssetPtr asset = music.asset();
    const media::AssetTrackPtr source =
        asset ? firstTrack(*asset, media::MediaType::audio) : nullptr;
    if (!source) {
        *unusable = asset ? unusableReason(*asset, QCoreApplication::translate(
                                                       "Composition", "there is no sound in it"))
                          : QCoreApplication::translate("Composition", "the file is missing");
        return {};
    }
    // A trim point near the sound's end leaves less than the layer asks for: what is left plays.
    const Time start = seconds(music.trimStart);
    const TimeRange asked{start, seconds(std::min(music.duration, music.assetDuration))};
    const TimeRange range = asked.intersection(source->timeRange);
    if (!asked.isValid() || asked.isEmpty()) return {};
    if (range.isEmpty()) {
        // Trimmed at or past the sound's end: the layer would play silence.
        *unusable = QCoreApplication::translate("Composition",
                                                "it is trimmed at %1 s, but its sound ends at %2 s")
                        .arg(music.trimStart)
                        .arg(source->timeRange.end().seconds());
        return {};
    }
    const media::CompositionTrackPtr track = composition_.addMutableTrack(media::MediaType::audio);
    if (!track) return {};
    QString why;
    if (!track->insertTimeRange(range, source, seconds(music.atTime), &why))
        return insertionError(QStringLiteral("music"), music.contentFile, why);
    media::AudioMixInputParameters parameters(track->trackID());
    parameters.setVolume(music.volume, Time::zero());
    audioMix_.inputParameters.push_back(parameters);
    return {};
}

}  // namespace lumvik
