#pragma once
// The player page: the options object handed to the service's iframe player, built from a source,
// a configuration and the origin, and the page text made from the page template. Any thread.

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>
#include <variant>

#include "lumvik/player/Configuration.h"
#include "lumvik/player/PageResource.h"
#include "lumvik/player/Source.h"

namespace lumvik::player {

// Compact JSON of object, safe inside a script element: "/", "<", U+2028 and U+2029 are written
// as escapes, so no value can close the element or end a script line.
QString scriptSafeJson(const QJsonObject& object);

// The iframe player's options: size, the five player events, the video and the player variables
// completed from the source and the origin.
QJsonObject makePlayerOptionsObject(const std::optional<WebVideoPlayerSource>& source,
                                    const WebVideoPlayerConfiguration& configuration,
                                    const std::optional<QUrl>& origin);
QString makePlayerOptions(const std::optional<WebVideoPlayerSource>& source,
                          const WebVideoPlayerConfiguration& configuration,
                          const std::optional<QUrl>& origin);

// The template's first "%@" replaced by the options as plain text, "%%" read as one "%".
QString fillPageTemplate(const QString& pageTemplate, const QString& options);

struct WebVideoPlayerHTML {
    QString contents;

    // Reads the resource from bundleDirectory (the application's resources folder when empty)
    // and fills it with the options text.
    static std::variant<WebVideoPlayerHTML, WebVideoPlayerSetupFailure> make(
        const QString& options, const QString& bundleDirectory = {},
        const WebVideoPlayerHTMLResource& resource = WebVideoPlayerHTMLResource::defaultResource());

    bool operator==(const WebVideoPlayerHTML&) const = default;
};

}  // namespace lumvik::player
