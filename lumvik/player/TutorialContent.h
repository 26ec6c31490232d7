#pragma once
// What the tutorial screen shows, without pixels: the large player made from the tutorial link
// with every option unset, the tutorial videos newest year first, the row tap that loads a row's
// video into the large player, and what the large player's overlay says for a state.
// GUI thread only.

#include <QString>
#include <memory>
#include <vector>

#include "lumvik/player/TutorialVideo.h"
#include "lumvik/player/WebVideoPlayer.h"

namespace lumvik::player {

class TutorialContent {
  public:
    // The web views of the players come from makeWebView (the default factory when empty).
    explicit TutorialContent(WebVideoPlayer::WebViewFactory makeWebView = {},
                             std::vector<TutorialVideo> videos = TutorialVideo::all(),
                             const QString& tutorialLink = {});

    const std::shared_ptr<WebVideoPlayer>& webVideoPlayer() const { return webVideoPlayer_; }
    const std::vector<TutorialVideo>& tutorialVideos() const { return tutorialVideos_; }

    // A new player of the row's own, for its label.
    std::shared_ptr<WebVideoPlayer> makeRowPlayer(const TutorialVideo& video) const;
    // The row's action: the large player takes the row's source (none for an unreadable link).
    void selectVideo(const TutorialVideo& video);

    // What the large player's overlay shows for a state.
    struct Overlay {
        bool busy = false;  // a progress indicator
        QString message;    // a sentence, for errors
    };
    static Overlay overlayFor(const WebVideoPlayerState& state);

  private:
    WebVideoPlayer::WebViewFactory makeWebView_;
    std::shared_ptr<WebVideoPlayer> webVideoPlayer_;
    std::vector<TutorialVideo> tutorialVideos_;
};

}  // namespace lumvik::player
