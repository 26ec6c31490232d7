#pragma once
// One of the two handles that frame the selected item of the timeline, without any display: a
// white bar 10 points wide as tall as the item, with a dark grip line 2 by 20 at its centre, inside
// a touch area 40 points wide. GUI thread.

#include <QRectF>
#include <algorithm>

namespace lumvik {

class RZRangeThumb {
  public:
    double thumbWidth = 10;
    QRectF frame;  // in the scroll content
    bool hidden = true;

    void layout(const QRectF& rect) { frame = rect; }
    double centerX() const { return frame.center().x(); }
    void setCenterX(double x) { frame.moveCenter(QPointF(x, frame.center().y())); }
    // The white bar and its grip line, in the scroll content.
    QRectF thumb() const {
        return QRectF(frame.left() + frame.width() / 2 - thumbWidth / 2, frame.top(), thumbWidth,
                      frame.height());
    }
    QRectF lineView() const {
        const QRectF bar = thumb();
        // A thumb cut by the rows' window keeps its grip inside it.
        const double grip = std::min(20.0, bar.height() - 4);
        return QRectF(bar.center().x() - 1, bar.center().y() - grip / 2, 2, grip);
    }
};

}  // namespace lumvik
