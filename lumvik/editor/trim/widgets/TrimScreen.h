#pragma once
// The trim screen: a modal sheet over the editor with the movie's looping preview (filling its
// box, paused on its first frame), a play button, the range selector, and back and done. It
// shows TrimController's state and forwards the clicks and handle moves to it. Closing the
// window is back. GUI thread.

#include <QDialog>
#include <functional>
#include <memory>

#include "platform/media/Asset.h"

class QPushButton;

namespace lumvik {

class AutoReplayPlayer;
class TrimController;
class VideoPlayerView;
class VideoRangeView;

class TrimScreen : public QDialog {
    Q_OBJECT
  public:
    TrimScreen(platform::media::AssetPtr asset, double startTime, double duration,
               std::function<void(double start, double duration)> chosen,
               QWidget* parent = nullptr);
    ~TrimScreen() override;

    TrimController& controller() { return *controller_; }
    VideoRangeView* rangeView() const { return rangeView_; }
    VideoPlayerView* videoView() const { return videoView_; }
    AutoReplayPlayer* player() const { return player_; }
    // btnBack, btnDone, btnPlay.
    QPushButton* button(const QString& name) const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TrimController* controller_;
    VideoPlayerView* videoView_;
    VideoRangeView* rangeView_;
    AutoReplayPlayer* player_ = nullptr;
    bool rangeSet_ = false;
};

}  // namespace lumvik
