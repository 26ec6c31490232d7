#pragma once
// A cell of the template browser's strip: a template's live preview, built silently at the long
// side 720 and looped by an AutoReplayPlayer in the cell's VideoPlayerView, shown whole. A reused
// cell keeps its player and swaps the item; only stop() (and the cell's end) lets the player go.
// Its corners are rounded to 10.
//
// Threads: the GUI thread (the preview is built there, synchronously).

#include <QWidget>
#include <memory>

#include "lumvik/model/Project.h"
#include "lumvik/playback/AutoReplayPlayer.h"
#include "lumvik/playback/VideoPlayerView.h"

namespace lumvik {

class TabTemplateCell : public QWidget {
    Q_OBJECT
  public:
    static constexpr double previewLongSide = 720;

    explicit TabTemplateCell(QWidget* parent = nullptr);
    ~TabTemplateCell() override;

    // Builds p's preview and plays it; a template that cannot be built leaves the cell empty.
    void play(const ProjectPtr& p);
    // Pauses, puts the gravity back to resize-aspect-fill and detaches the player.
    void stop();

    ProjectPtr project() const { return project_; }
    VideoPlayerView* videoView() const { return videoView_; }
    AutoReplayPlayer* player() const { return player_.get(); }
    // Why the last preview could not be built; empty after a success.
    QString buildError() const { return buildError_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ProjectPtr project_;
    VideoPlayerView* videoView_;
    std::unique_ptr<AutoReplayPlayer> player_;
    QString buildError_;
};

}  // namespace lumvik
