#pragma once
// One handle of the trim range selector: a clear box with a yellow bar 5 wide down its middle,
// and its time label 5 points below it. The label is a sibling in the selector (a child would be
// clipped to the handle), moved with the handle. GUI thread.

#include <QWidget>

class QLabel;

namespace lumvik {

class VideoRangeThumb : public QWidget {
    Q_OBJECT
  public:
    explicit VideoRangeThumb(QWidget* parent);

    // Places the handle at rect (in the parent) and its bar and label with it.
    void setFrame(const QRect& rect);
    void setCenterX(double x);
    void setTime(const QString& text);
    QLabel* timeLabel() const { return timeLabel_; }

  signals:
    // The pointer moved dx points to the side since the last event while held on the handle.
    void dragged(double dx);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QLabel* timeLabel_;
    double lastX_ = 0;
    bool dragging_ = false;
};

}  // namespace lumvik
