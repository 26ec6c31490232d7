/*
 * Sends the canvas's redraw requests through a gate that the current player's frame signal reports
 * to.
 */
#include "lumvik/editor/canvas/widgets/PreviewCanvasDelegate.h"

#include "lumvik/playback/VideoPlayerView.h"
#include "platform/media/Player.h"

namespace lumvik {

PreviewCanvasDelegate::PreviewCanvasDelegate(EditController& controller, VideoPlayerView* preview)
    : ControllerCanvasDelegate(controller), preview_(preview), gate_([this] {
          // Looked up at each redraw, before it is asked for, so that a replaced player's frames
          // reach the gate.
          followPlayer();
          ControllerCanvasDelegate::refreshPreview();
      }) {}

PreviewCanvasDelegate::~PreviewCanvasDelegate() {
    // The connected lambda holds this without a context object, so Qt would not cut it when the
    // delegate goes.
    QObject::disconnect(frames_);
}

void PreviewCanvasDelegate::followPlayer() {
    platform::media::Player* player = preview_ ? preview_->player() : nullptr;
    if (player == followed_) return;
    QObject::disconnect(frames_);
    followed_ = player;
    if (player)
        frames_ = QObject::connect(player, &platform::media::Player::frameChanged,
                                   [this] { gate_.frameShown(); });
}

}  // namespace lumvik
