#pragma once
// A widget that shows a player's frames through its player layer, with the layer's video
// gravity (resize-aspect when made). The frame's own pixels are drawn, scaled as the gravity
// says, without copying them first.
//
// When the application becomes active again the view plays its player, but only if the player
// was playing when the application stopped being active: on a desktop the application turns
// inactive on every focus change, and a paused preview must stay paused. A hidden view pauses
// its player and plays it again when shown, if it was playing.
//
// Threads: the GUI thread.

#include <QWidget>

#include "platform/media/PlayerLayer.h"

namespace lumvik {

class VideoPlayerView : public QWidget {
    Q_OBJECT
  public:
    explicit VideoPlayerView(QWidget* parent = nullptr);

    platform::media::PlayerLayer& layer() { return layer_; }
    const platform::media::PlayerLayer& layer() const { return layer_; }
    // The layer's player; the view does not own it.
    void setPlayer(platform::media::Player* player);
    platform::media::Player* player() const { return layer_.player(); }
    void setVideoGravity(platform::media::VideoGravity gravity);

    // Plays the layer's player if the application's deactivation interrupted it.
    void resume();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void applicationStateChanged(Qt::ApplicationState state);

    platform::media::PlayerLayer layer_;
    QMetaObject::Connection frameConnection_;
    bool playingWhenDeactivated_ = false;
    bool pausedByHiding_ = false;
};

}  // namespace lumvik
