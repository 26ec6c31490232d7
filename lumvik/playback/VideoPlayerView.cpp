/*
 * Paints the current frame of a player it does not own, repainting on each frame change. Two
 * separate flags remember why playback was interrupted, by the application's deactivation or by
 * hiding; the matching return event plays the player again and clears its flag.
 */
#include "lumvik/playback/VideoPlayerView.h"

#include <QGuiApplication>
#include <QPainter>

#include "platform/foundation/UnpooledImage.h"

namespace lumvik {

using namespace platform::media;

VideoPlayerView::VideoPlayerView(QWidget* parent) : QWidget(parent) {
    layer_.videoGravity = VideoGravity::resizeAspect;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &VideoPlayerView::applicationStateChanged);
}

void VideoPlayerView::setPlayer(Player* player) {
    // Setting the same player again must leave the flags alone, or an interrupted movie would not
    // resume.
    if (player == layer_.player()) return;
    disconnect(frameConnection_);
    layer_.setPlayer(player);
    // Both flags describe the old player; carried over, they would start a new one that nobody had
    // played.
    pausedByHiding_ = false;
    playingWhenDeactivated_ = false;
    if (player)
        frameConnection_ =
            connect(player, &Player::frameChanged, this, qOverload<>(&QWidget::update));
    update();
}

void VideoPlayerView::setVideoGravity(VideoGravity gravity) {
    layer_.videoGravity = gravity;
    update();
}

void VideoPlayerView::resume() {
    Player* player = layer_.player();
    if (player && playingWhenDeactivated_) player->play();
    // Cleared even when nothing was played, so one interruption resumes at most once.
    playingWhenDeactivated_ = false;
}

void VideoPlayerView::applicationStateChanged(Qt::ApplicationState state) {
    Player* player = layer_.player();
    if (state == Qt::ApplicationActive) {
        resume();
        return;
    }
    // Only the first change away from active counts: later ones see the same player.
    if (!playingWhenDeactivated_) playingWhenDeactivated_ = player && player->rate() != 0;
}

void VideoPlayerView::paintEvent(QPaintEvent*) {
    Player* player = layer_.player();
    const PixelBufferPtr frame = player ? player->currentFrame() : nullptr;
    if (!frame) return;
    const PlayerLayer::Placement place = PlayerLayer::placement(
        size(), QSizeF(frame->width(), frame->height()), layer_.videoGravity);
    // An empty target leaves nothing to draw, for instance when the view has no area.
    if (place.target.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // wrap() shares the frame's bytes; the frame lives until painting ends. Drawn without Qt's
    // pool: background image work filling it would otherwise hold the window's paint.
    platform::foundation::drawImageUnpooled(painter, place.target, frame->wrap(), place.source);
}

void VideoPlayerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (pausedByHiding_ && layer_.player()) layer_.player()->play();
    pausedByHiding_ = false;
}

void VideoPlayerView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    Player* player = layer_.player();
    // A player already at rate 0 leaves the flag unset, so showing the view again does not start
    // it.
    if (player && player->rate() != 0) {
        player->pause();
        pausedByHiding_ = true;
    }
}

}  // namespace lumvik
