#pragma once
// The canvas's delegate in the editor screen: the controller's, with the preview's redraws kept
// to one in flight at a time (RedrawGate), released by the preview player's next frame. GUI
// thread.

#include <QMetaObject>
#include <QPointer>

#include "lumvik/editor/canvas/ControllerCanvasDelegate.h"
#include "lumvik/editor/canvas/RedrawGate.h"

namespace platform::media {
class Player;
}

namespace lumvik {

class VideoPlayerView;

class PreviewCanvasDelegate : public ControllerCanvasDelegate {
  public:
    PreviewCanvasDelegate(EditController& controller, VideoPlayerView* preview);
    ~PreviewCanvasDelegate() override;

    void refreshPreview() override { gate_.request(); }

  private:
    // Follows the frames of the preview's current player.
    void followPlayer();

    QPointer<VideoPlayerView> preview_;
    platform::media::Player* followed_ = nullptr;
    QMetaObject::Connection frames_;
    RedrawGate gate_;
};

}  // namespace lumvik
