#pragma once
// Shows a player's web view, with an overlay chosen from the player's state laid centred over it.
// The web view is made when the view is first shown (one the player already has is taken at
// once); where the web engine cannot start, a sentence saying why takes its place and no overlay
// is shown. It starts idle and follows the player's state on the GUI thread's queue. When the view
// goes away it pauses the player and hands the web view back, so that the player can be shown
// again; when it held the player's last reference, the player and its web view go down inside it.
// GUI thread only.

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

#include "lumvik/player/WebVideoPlayer.h"

namespace lumvik::player {

class WebVideoPlayerView : public QWidget {
    Q_OBJECT
  public:
    // Makes the overlay for a state (owned by the view), or null for none.
    using Overlay = std::function<QWidget*(const WebVideoPlayerState& state)>;
    using View = std::function<QWidget*()>;
    using ErrorView = std::function<QWidget*(const WebVideoPlayerError& error)>;

    explicit WebVideoPlayerView(std::shared_ptr<WebVideoPlayer> player, Overlay overlay = {},
                                QWidget* parent = nullptr);
    ~WebVideoPlayerView() override;

    // Overlays from per-state views; a state without a view shows nothing.
    static Overlay overlay(View idle, View ready, ErrorView error);
    // The same view while idle and on errors.
    static Overlay placeholder(View placeholder);

    const std::shared_ptr<WebVideoPlayer>& player() const { return player_; }
    const WebVideoPlayerState& state() const { return state_; }
    QWidget* overlayWidget() const { return overlayWidget_; }
    QWidget* webView() const { return webView_; }
    // The sentence shown where the web engine cannot start, or null.
    QLabel* unavailableLabel() const { return unavailable_; }

  signals:
    void stateChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // Takes the web view back when another view that showed it has gone.
    void showEvent(QShowEvent* event) override;

  private:
    void adoptWebView();
    void makeWebView();
    void setState(const WebVideoPlayerState& state);
    void placeChildren();

    std::shared_ptr<WebVideoPlayer> player_;
    Overlay overlay_;
    WebVideoPlayerState state_ = WebVideoPlayerState::idle();
    QWidget* webView_ = nullptr;
    QWidget* overlayWidget_ = nullptr;
    QLabel* unavailable_ = nullptr;
    Subscription stateSubscription_;
    bool shown_ = false;  // the overlay of the first state is made
};

// Holds a player's web view filling it, with no overlay; pauses the player when it goes away.
class WebVideoPlayerHostingView : public WebVideoPlayerView {
    Q_OBJECT
  public:
    explicit WebVideoPlayerHostingView(std::shared_ptr<WebVideoPlayer> player,
                                       QWidget* parent = nullptr)
        : WebVideoPlayerView(std::move(player), {}, parent) {}
    WebVideoPlayerHostingView(std::optional<WebVideoPlayerSource> source,
                              WebVideoPlayerConfiguration configuration, QWidget* parent = nullptr)
        : WebVideoPlayerView(
              std::make_shared<WebVideoPlayer>(std::move(source), std::move(configuration)), {},
              parent) {}
};

}  // namespace lumvik::player
