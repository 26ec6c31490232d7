/*
 * Builds the one shared set of service constants on the first call; the texts fill the struct by
 * position, so a field added or moved there must be added or moved here too.
 */
#include "lumvik/player/ServiceSettings.h"

namespace lumvik::player {

const VideoServiceSettings& VideoServiceSettings::shared() {
    static const VideoServiceSettings settings{
        QStringLiteral("youtu.be"),
        QStringLiteral("youtube.com"),
        QStringLiteral("accounts.google.com"),
        QStringLiteral("content.googleapis.com"),
        QStringLiteral("googleads.g.doubleclick.net"),
        QStringLiteral("tpc.googlesyndication.com"),
        QStringLiteral("app.lumvik.Lumvik"),
        QStringLiteral("https://www.youtube.com/watch?v=LumvikHowTo"),
    };
    return settings;
}

}  // namespace lumvik::player
