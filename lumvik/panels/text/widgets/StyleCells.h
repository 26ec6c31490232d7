#pragma once
// The cells of the text style panel: StyleCategoryCell (a rounded title chip) and StyleItemCell
// (a live preview of a style: its project built silent at 640 on the long side and looped by an
// AutoReplayPlayer that decodes within the shared decoder budget). GUI thread.

#include <QWidget>
#include <memory>

#include "lumvik/model/Project.h"
#include "lumvik/panels/base/widgets/CellStrip.h"

class QLabel;

namespace lumvik {

class AutoReplayPlayer;
class VideoPlayerView;

class StyleCategoryCell : public QWidget, public SelectableCell {
    Q_OBJECT
  public:
    StyleCategoryCell(const QString& title, QWidget* parent = nullptr);
    // The width a chip needs for title in the bold font it takes when selected.
    static int widthFor(const QString& title);
    QLabel* label() const { return label_; }
    void setCellSelected(bool selected) override;
    bool isCellSelected() const { return selected_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* label_;
    bool selected_ = false;
};

class StyleItemCell : public QWidget, public SelectableCell {
    Q_OBJECT
  public:
    static constexpr double previewLongSide = 640;

    explicit StyleItemCell(QWidget* parent = nullptr);
    ~StyleItemCell() override;

    VideoPlayerView* videoView() const { return videoView_; }
    // Builds style silently at previewLongSide and loops it; a cell that has a player keeps it
    // and only replaces its item.
    void showStyle(const ProjectPtr& style);
    // Pauses the player, sets the fill gravity back and detaches the player.
    void stopPreview();
    bool isPlaying() const;
    void setCellSelected(bool selected) override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    VideoPlayerView* videoView_;
    std::unique_ptr<AutoReplayPlayer> player_;
    bool selected_ = false;
};

}  // namespace lumvik
