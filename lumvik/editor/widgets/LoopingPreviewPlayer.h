#pragma once
// The editor's preview player: a looping player (AutoReplayPlayer) whose items are the editor's
// builds, with their sound mix so volume and mute are heard, shown in a VideoPlayerView.
// GUI thread.

#include <QPointer>
#include <memory>

#include "lumvik/editor/EditorPorts.h"
#include "lumvik/playback/AutoReplayPlayer.h"
#include "lumvik/playback/VideoPlayerView.h"

namespace lumvik {

class LoopingPreviewPlayer : public PreviewPlayer {
  public:
    LoopingPreviewPlayer(VideoPlayerView* view, const PreviewItem& first);
    ~LoopingPreviewPlayer() override;

    void replaceItem(const PreviewItem& item) override;
    void play() override { player_->play(); }
    void pause() override { player_->pause(); }
    bool isPlaying() const override;
    double currentTime() const override;
    void seek(double seconds, std::function<void(bool)> done) override;
    void setVolume(float volume) override { player_->setVolume(volume); }
    void setPeriodicObserver(double interval, std::function<void()> tick) override;
    void removePeriodicObserver() override;
    void detach() override;

    AutoReplayPlayer& player() { return *player_; }
    static platform::media::PlayerItemPtr makeItem(const PreviewItem& item);

  private:
    std::unique_ptr<AutoReplayPlayer> player_;
    QPointer<VideoPlayerView> view_;
    platform::media::Player::ObserverToken observer_ = nullptr;
};

}  // namespace lumvik
