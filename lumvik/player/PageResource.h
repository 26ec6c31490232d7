#pragma once
// Names the player page among the application's resources, and the errors of building the page.
// Plain values; any thread.

#include <QJsonObject>
#include <QString>
#include <optional>

namespace lumvik::player {

struct WebVideoPlayerHTMLResource {
    QString fileName;
    QString fileExtension;

    // "WebVideoPlayer" with extension "html".
    static const WebVideoPlayerHTMLResource& defaultResource();

    QJsonObject toJson() const;
    static std::optional<WebVideoPlayerHTMLResource> fromJson(const QJsonObject& object);
    bool operator==(const WebVideoPlayerHTMLResource&) const = default;
};

// Why a page could not be built: the resource is missing (unavailableResource set) or its text
// could not be read (message only).
struct WebVideoPlayerSetupFailure {
    QString message;
    std::optional<WebVideoPlayerHTMLResource> unavailableResource;

    static WebVideoPlayerSetupFailure unavailable(const WebVideoPlayerHTMLResource& resource);
};

}  // namespace lumvik::player
