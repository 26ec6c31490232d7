/*
 * Builds the tutorial screen's players from links and turns a player state into overlay content.
 * The large player stays the same object throughout; selecting a row only replaces its source. Row
 * players share its web view factory, so the constructor passes on the stored makeWebView_, which
 * is declared before the player and therefore set first.
 */
#include "lumvik/player/TutorialContent.h"

#include "lumvik/player/ServiceSettings.h"

namespace lumvik::player {

TutorialContent::TutorialContent(WebVideoPlayer::WebViewFactory makeWebView,
                                 std::vector<TutorialVideo> videos, const QString& tutorialLink)
    : makeWebView_(std::move(makeWebView)),
      webVideoPlayer_(std::make_shared<WebVideoPlayer>(
          WebVideoPlayerSource::initWithURL(
              tutorialLink.isEmpty() ? VideoServiceSettings::shared().tutorialLink : tutorialLink),
          WebVideoPlayerConfiguration{}, makeWebView_)),
      tutorialVideos_(TutorialVideo::newestFirst(std::move(videos))) {}

std::shared_ptr<WebVideoPlayer> TutorialContent::makeRowPlayer(const TutorialVideo& video) const {
    return std::make_shared<WebVideoPlayer>(WebVideoPlayerSource::initWithURL(video.videoURL),
                                            WebVideoPlayerConfiguration{}, makeWebView_);
}

void TutorialContent::selectVideo(const TutorialVideo& video) {
    webVideoPlayer_->setSource(WebVideoPlayerSource::initWithURL(video.videoURL));
}

// A state that is neither ready nor an error with a value counts as busy.
TutorialContent::Overlay TutorialContent::overlayFor(const WebVideoPlayerState& state) {
    if (state.isReady()) return {};
    if (state.isError() && state.errorValue()) return {false, state.errorValue()->description()};
    return {true, {}};
}

}  // namespace lumvik::player
