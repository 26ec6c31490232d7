#pragma once
// An event the player page reports by navigating to "webvideoplayer://<name>?data=<payload>", and
// its reading from the text of such a link. A plain value; any thread.

#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

namespace lumvik::player {

struct WebVideoPlayerJavaScriptEvent {
    enum class Name {
        onIframeAPIReady,
        onIframeAPIFailedToLoad,
        onReady,
        onStateChange,
        onPlaybackQualityChange,
        onPlaybackRateChange,
        onError
    };

    Name name;
    std::optional<QString> data;  // none when the link has no payload or the payload is "null"

    static const QString& scheme();  // "webvideoplayer"

    // The event a navigation's link text names, or none; the text is read as written (the name
    // is compared exactly, letter case included).
    static std::optional<WebVideoPlayerJavaScriptEvent> initWithURL(const QString& text);

    static const std::vector<Name>& allNames();
    static QString nameText(Name name);
    static std::optional<Name> nameFromText(const QString& text);

    QJsonObject toJson() const;
    static std::optional<WebVideoPlayerJavaScriptEvent> fromJson(const QJsonObject& object);

    bool operator==(const WebVideoPlayerJavaScriptEvent&) const = default;
};

size_t qHash(const WebVideoPlayerJavaScriptEvent& event, size_t seed = 0);

}  // namespace lumvik::player
