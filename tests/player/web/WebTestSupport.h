#pragma once
// What the web-view tests share: web views whose requests never leave the machine, a resources
// folder holding a chosen player page, and script runs in a player's page that wait for the
// answer. GUI thread.

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>

#include "lumvik/player/WebVideoPlayer.h"

namespace lumvik::player::testing {

// Web views whose profile lets through data:, file:, qrc:, about:, blob: and loopback only.
WebVideoPlayer::WebViewFactory localWebViews();
// The links the local-only filter stopped so far.
const QStringList& blockedRequests();

// A resources folder whose player page is a copy of page (none when empty), while it lives.
class Resources {
  public:
    explicit Resources(const QString& page);

  private:
    QTemporaryDir dir_;
};

// Runs script in the player's page and returns its answer.
QVariant run(WebVideoPlayer& player, const QString& script);
// The calls the stand-in page has recorded.
QStringList received(WebVideoPlayer& player);
bool waitForState(WebVideoPlayer& player,
                  const std::function<bool(const WebVideoPlayerState&)>& test);
// Waits until the stand-in page has run its script.
bool standInLoaded(WebVideoPlayer& player);
// Call first in main(), before the QApplication.
void prepareHeadlessWebEngine();

}  // namespace lumvik::player::testing
