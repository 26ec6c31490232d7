#pragma once
// The geometry and rules of the trim range selector, without a display: where the two handles
// sit for the range, how a drag moves them (the range stays longer than MIN_DURATION and inside
// the movie), what each move reports, and the times of the strip's frames. A movie of length 0
// has no range to choose: its handles stay at the start and every drag is refused. Any thread
// (the widget uses it on the GUI thread).

#include <optional>
#include <vector>

namespace lumvik {

struct VideoRangeModel {
    static constexpr double HANDLE_WIDTH = 25;
    static constexpr double THUMB_OFFSET = 12.5;  // x of time 0: half a handle
    static constexpr double TOP_HEGIHT = 2;       // the bars' thickness and the strip's inset
    static constexpr int THUMB_COUNT = 10;
    static constexpr int MIN_DURATION = 2;

    double baseWidth = 0;                // the frame strip's width: the view's width less a handle
    double maxTime = 0;                  // the movie's length, seconds
    double leftTime = 0, rightTime = 0;  // the range given at set-up
    double leftX = 0, rightX = 0;        // the handles' centres
    bool isMoved = false;                // a handle was dragged: layouts keep the handles

    // What a handle move reports: the new range, then the time to seek the preview to.
    struct Report {
        double start = 0;
        double duration = 0;
        double seekTime = 0;
    };

    void setup(double movieLength, double start, double duration);
    // The view is width wide: places the handles at the range unless the user moved one.
    void layout(double width);
    double xForTime(double seconds) const;
    double timeForX(double x) const;
    // A drag of dx since the last event; the report when the handle moved, none when refused.
    std::optional<Report> dragLeft(double dx);
    std::optional<Report> dragRight(double dx);
    // The strip's frames: THUMB_COUNT times spread over the whole movie from 0.
    std::vector<double> frameTimes() const;

  private:
    double secondsBetween(double fromX, double toX) const;
    Report report(bool left) const;
};

}  // namespace lumvik
