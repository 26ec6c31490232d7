#pragma once
// The trim screen's logic without a display: the movie, the chosen range (start and length in
// the movie), the looping preview reached through TrimPlayer, and the screen's actions: play,
// back (nothing handed back) and done (the range handed to the editor). As the range selector's
// delegate it takes every handle move: the range changes, the preview pauses and is sought to
// the moved handle.
//
// Threads: the GUI thread.

#include <QObject>
#include <functional>
#include <memory>

#include "platform/media/Asset.h"

namespace lumvik {

// The looping preview of the trim screen.
class TrimPlayer {
  public:
    virtual ~TrimPlayer() = default;
    virtual void play() = 0;
    virtual void pause() = 0;
    // An exact seek (zero tolerance both ways).
    virtual void seek(double seconds) = 0;
};

class TrimController : public QObject {
    Q_OBJECT
  public:
    // chosen gets the range on done; dismiss closes the screen.
    TrimController(platform::media::AssetPtr asset, double startTime, double duration,
                   std::function<void(double start, double duration)> chosen,
                   std::function<void()> dismiss, QObject* parent = nullptr);

    const platform::media::AssetPtr& asset() const { return asset_; }
    double startTime() const { return startTime_; }
    double duration() const { return duration_; }
    // The movie's length in seconds.
    double movieLength() const;

    void setPlayer(std::shared_ptr<TrimPlayer> player) { player_ = std::move(player); }

    void playAction();
    void backAction();
    void doneAction();

    // The range selector's reports.
    void videoRangeChanged(double start, double duration);
    // Seeks the preview, after the current event, to the time on a 1/300 s grid.
    void videoRangeSeek(double seconds);

  private:
    platform::media::AssetPtr asset_;
    double startTime_ = 0;
    double duration_ = 2;
    std::function<void(double, double)> chosen_;
    std::function<void()> dismiss_;
    std::shared_ptr<TrimPlayer> player_;
};

}  // namespace lumvik
