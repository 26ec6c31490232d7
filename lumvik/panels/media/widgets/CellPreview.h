#pragma once
// The looping movie of a preview cell: a shipped movie played by an AutoReplayPlayer into the
// cell's VideoPlayerView, decoded no larger than the view and under the shared decoder budget,
// so a panel full of previews costs what the cells show. stop() pauses, sets the gravity back to
// fill and detaches the player, which is then let go. GUI thread.

#include <QString>
#include <memory>

#include "lumvik/playback/AutoReplayPlayer.h"
#include "lumvik/playback/VideoPlayerView.h"

namespace lumvik {

class CellPreview {
  public:
    explicit CellPreview(VideoPlayerView* view) : view_(view) {}
    ~CellPreview();
    CellPreview(const CellPreview&) = delete;
    CellPreview& operator=(const CellPreview&) = delete;

    // Loops the shipped movie of that name (looked up among the resources; a name found nowhere
    // leaves the view blank) with the gravity given, replacing the item of a running player.
    void play(const QString& resourceName, platform::media::VideoGravity gravity);
    void stop();
    bool isPlaying() const;
    AutoReplayPlayer* player() const { return player_.get(); }
    QString playing() const { return name_; }

  private:
    VideoPlayerView* view_;
    std::unique_ptr<AutoReplayPlayer> player_;
    QString name_;
};

}  // namespace lumvik
