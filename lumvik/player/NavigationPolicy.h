#pragma once
// Decides what happens to a navigation the player page starts: a page event, a page loaded in
// place, or a link that leaves the player. Pure; any thread.

#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

#include "lumvik/player/JavaScriptEvent.h"
#include "lumvik/player/ServiceSettings.h"

namespace lumvik::player {

struct NavigationDecision {
    enum class Action {
        allow,           // load in place
        cancel,          // drop it
        openExternally,  // hand it to the configuration's open-URL action, then drop it
    };
    Action action;
    std::optional<WebVideoPlayerJavaScriptEvent> event;  // set for the page's event links
};

// The service pages the player page may open in place: its embed pages on its www host, the
// advertising network's conversion pings, the account host's sign-in pages, the programming
// interface's proxy page and the syndication host's pages. Case-insensitive, anchored at the start.
std::vector<QRegularExpression> allowedURLPatterns(const VideoServiceSettings& settings);

// urlText is the navigation's link as written; origin is the page's base address. The scheme
// decides first: about: and data: load in place and any other scheme but http and https is
// cancelled, on the page's own host too. Web links to the page's own host or matching the allowed
// patterns load in place; the others go out.
NavigationDecision decideNavigation(
    const QString& urlText, const std::optional<QUrl>& origin,
    const VideoServiceSettings& settings = VideoServiceSettings::shared());

// A window the page asks for: none is ever made; only http and https links are handed on.
bool opensExternallyAsNewWindow(const QString& urlText);

}  // namespace lumvik::player
