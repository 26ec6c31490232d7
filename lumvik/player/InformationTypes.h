#pragma once
// The values in which the page's player reports what it is doing: playback state codes, quality
// names, the current video's title and author, and the full information snapshot, with their
// JSON forms. Plain values; any thread.

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace lumvik::player {

enum class WebVideoPlayerPlaybackState : qint64 {
    unstarted = -1,
    ended = 0,
    playing = 1,
    paused = 2,
    buffering = 3,
    cued = 5
};

enum class WebVideoPlayerPlaybackQuality {
    automatic,
    small,
    medium,
    large,
    hd720,
    hd1080,
    highResolution
};

namespace playback {
const std::vector<WebVideoPlayerPlaybackState>& allStates();
std::optional<WebVideoPlayerPlaybackState> stateFromRawValue(qint64 code);
inline qint64 rawValue(WebVideoPlayerPlaybackState state) {
    return qint64(state);
}

const std::vector<WebVideoPlayerPlaybackQuality>& allQualities();
std::optional<WebVideoPlayerPlaybackQuality> qualityFromRawValue(const QString& text);
QString rawValue(WebVideoPlayerPlaybackQuality quality);  // "auto", ..., "highres"
}  // namespace playback

struct WebVideoPlayerPlaybackMetadata {
    QString title;
    std::optional<QString> author;

    QJsonObject toJson() const;
    // None, with the reason in error, when "title" is missing or a field has the wrong type.
    static std::optional<WebVideoPlayerPlaybackMetadata> fromJson(const QJsonObject& object,
                                                                  QString* error = nullptr);
    bool operator==(const WebVideoPlayerPlaybackMetadata&) const = default;
};

struct WebVideoPlayerInformation {
    std::optional<double> videoBytesLoaded;
    std::optional<double> videoBytesTotal;
    std::optional<double> videoLoadedFraction;
    std::optional<double> videoStartBytes;
    std::optional<QString> playlist;
    std::optional<qint64> playlistIndex;
    std::optional<QString> playlistId;
    bool muted = false;
    qint64 volume = 0;
    WebVideoPlayerPlaybackState playerState = WebVideoPlayerPlaybackState::unstarted;
    double playbackRate = 0;
    std::vector<double> availablePlaybackRates;
    WebVideoPlayerPlaybackQuality playbackQuality = WebVideoPlayerPlaybackQuality::automatic;
    std::vector<WebVideoPlayerPlaybackQuality> availableQualityLevels;
    double currentTime = 0;
    double duration = 0;
    QString videoEmbedCode;
    QString videoUrl;
    double mediaReferenceTime = 0;
    WebVideoPlayerPlaybackMetadata videoData;

    QJsonObject toJson() const;
    // The whole snapshot or none (with the reason in error): no partial snapshot.
    static std::optional<WebVideoPlayerInformation> fromJson(const QJsonObject& object,
                                                             QString* error = nullptr);
    bool operator==(const WebVideoPlayerInformation&) const = default;
};

}  // namespace lumvik::player
