#pragma once
// The trim range selector: ten frames of a movie side by side on a blue strip, two yellow handles
// the user drags to choose a range longer than two seconds, yellow bars joining them along the
// top and bottom, and each handle's time under it. Every accepted move reports the new range and
// then the time to seek to (the start for the left handle, the end for the right one). The
// geometry and rules are VideoRangeModel's; the frames come from RangeFrames.
//
// The handles are as high as the view less the labels' row under them. GUI thread.

#include <QImage>
#include <QWidget>
#include <map>
#include <vector>

#include "lumvik/editor/trim/VideoRangeModel.h"
#include "platform/media/Asset.h"

class QLabel;

namespace lumvik {

class RangeFrames;
class VideoRangeThumb;

class VideoRangeView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int labelRow = 22;  // below the handles: 5 of gap, 15 of label, 2 spare

    explicit VideoRangeView(QWidget* parent = nullptr);

    // Stores the movie and range and starts making the frames; the next layout places the
    // handles.
    void setup(platform::media::AssetPtr asset, double start, double duration);

    const VideoRangeModel& model() const { return model_; }
    VideoRangeThumb* leftThumb() const { return left_; }
    VideoRangeThumb* rightThumb() const { return right_; }
    const std::vector<QLabel*>& thumbs() const { return thumbs_; }
    QWidget* topBar() const { return top_; }

  signals:
    void videoRangeChanged(double start, double duration);
    void videoRangeSeek(double seconds);
    // Every frame of the strip has been handed over.
    void framesLoaded();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutHandles();
    void updateBars();
    void moved(const std::optional<VideoRangeModel::Report>& report, VideoRangeThumb* handle);
    int handleHeight() const;
    void showFrame(int index);

    VideoRangeModel model_;
    QWidget* thumbView_;
    std::vector<QLabel*> thumbs_;
    QWidget *top_, *bottom_;
    VideoRangeThumb *left_, *right_;
    RangeFrames* maker_ = nullptr;
    std::map<int, QImage> frames_;  // by slot
};

}  // namespace lumvik
