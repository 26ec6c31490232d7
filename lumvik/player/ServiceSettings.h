#pragma once
// Settings of the outside video service and of the application that the player depends on: the
// service's hosts, the advertising hosts its player page may open, the application identifier that
// makes the page's origin, and the tutorial's watch link. Plain constants; any thread.

#include <QString>

namespace lumvik::player {

struct VideoServiceSettings {
    QString shortLinkHost;          // links of the form short-host/ID
    QString mainHost;               // the service's own host, www. in front for its pages
    QString accountHost;            // sign-in pages
    QString apiContentHost;         // the proxy page of its programming interface
    QString adNetworkHost;          // conversion pings of its advertising network
    QString syndicationHost;        // pages of its advertising syndication
    QString applicationIdentifier;  // "https://" + this in lower case is the page's origin
    QString tutorialLink;           // the watch link of the application's how-to video

    static const VideoServiceSettings& shared();
};

}  // namespace lumvik::player
