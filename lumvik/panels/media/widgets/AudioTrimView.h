#pragma once
// The music trim strip: a fixed window in the middle over a strip of ticks that stands for the
// whole music file. Dragging moves the strip under the window; at the release the offset is
// reported in seconds (AudioTrimDelegate) and the strip rests where it was let go, within its
// ends. A wheel turn moves it too and reports after a short pause. The offset is kept from one
// setup to the next. Right to left, the music runs leftwards and the gestures mirror. GUI thread.

#include <QTimer>
#include <QWidget>

#include "lumvik/panels/media/AudioTrimGeometry.h"
#include "lumvik/panels/media/MusicViewDelegate.h"

namespace lumvik {

// The tick marks.
class ImpulsView : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class AudioTrimView : public QWidget {
    Q_OBJECT
  public:
    explicit AudioTrimView(QWidget* parent = nullptr);

    void setDelegate(AudioTrimDelegate* delegate) { delegate_ = delegate; }
    // The music's length and the layer's length on the timeline, in seconds.
    void setup(double audioSeconds, double layerSeconds);

    const AudioTrimGeometry& geometry() const { return geometry_; }
    double contentOffset() const { return offset_; }
    // Moves the strip as a drag would (no report).
    void setContentOffset(double x);
    // The end of a drag: reports the offset, then the strip rests within its ends.
    void reportOffset();
    void clampOffset();
    QWidget* bgView() const { return bgView_; }
    QWidget* scrollView() const { return scrollView_; }
    ImpulsView* contentView() const { return contentView_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void place();
    // The offset's change for a move of dx points across the strip.
    double towardsLater(double dx) const;

    AudioTrimGeometry geometry_;
    AudioTrimGeometry::Frames frames_;
    AudioTrimDelegate* delegate_ = nullptr;
    QWidget* bgView_;
    QWidget* scrollView_;
    ImpulsView* contentView_;
    double offset_ = 0;
    bool dragging_ = false;
    double dragStartX_ = 0, dragStartOffset_ = 0;
    QTimer wheelPause_;
};

}  // namespace lumvik
