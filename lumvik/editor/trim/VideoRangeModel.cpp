/*
 * Maps between seconds and handle positions and decides which drags are accepted. setup() stores
 * the movie and range, layout() turns them into handle centres, and reports are computed from
 * those centres. setup() must therefore come before layout(), and layout() before a drag can
 * succeed.
 */
#include "lumvik/editor/trim/VideoRangeModel.h"

namespace lumvik {

void VideoRangeModel::setup(double movieLength, double start, double duration) {
    maxTime = movieLength > 0 ? movieLength : 0;
    leftTime = start;
    rightTime = start + duration;
}

void VideoRangeModel::layout(double width) {
    if (isMoved) return;
    baseWidth = width - HANDLE_WIDTH;
    leftX = xForTime(leftTime);
    rightX = xForTime(rightTime);
}

double VideoRangeModel::xForTime(double seconds) const {
    if (maxTime <= 0) return THUMB_OFFSET;
    // With a view 375 wide baseWidth is 350, so second 2 of a 10 s movie sits at 12.5 + 70 = 82.5.
    return THUMB_OFFSET + seconds * baseWidth / maxTime;
}

double VideoRangeModel::timeForX(double x) const {
    if (baseWidth <= 0) return 0;
    return (x - THUMB_OFFSET) * maxTime / baseWidth;
}

double VideoRangeModel::secondsBetween(double fromX, double toX) const {
    if (baseWidth <= 0) return 0;
    return (toX - fromX) * maxTime / baseWidth;
}

std::optional<VideoRangeModel::Report> VideoRangeModel::dragLeft(double dx) {
    isMoved = true;
    const double x = leftX + dx;
    // A refused drag leaves leftX as it was. Before a layout secondsBetween() gives 0, which fails
    // the length test too.
    if (maxTime <= 0 || !(x > THUMB_OFFSET) || !(secondsBetween(x, rightX) > MIN_DURATION))
        return std::nullopt;
    leftX = x;
    return report(true);
}

std::optional<VideoRangeModel::Report> VideoRangeModel::dragRight(double dx) {
    isMoved = true;
    const double x = rightX + dx;
    if (maxTime <= 0 || !(secondsBetween(leftX, x) > MIN_DURATION) ||
        !(x < baseWidth + THUMB_OFFSET))
        return std::nullopt;
    rightX = x;
    return report(false);
}

VideoRangeModel::Report VideoRangeModel::report(bool left) const {
    Report out;
    out.start = timeForX(leftX);
    out.duration = secondsBetween(leftX, rightX);
    out.seekTime = left ? out.start : out.start + out.duration;
    return out;
}

std::vector<double> VideoRangeModel::frameTimes() const {
    std::vector<double> times;
    if (maxTime <= 0) return times;
    // A movie of ten seconds gives 0, 1, ... 9: its end itself is not sampled.
    for (int i = 0; i < THUMB_COUNT; ++i) times.push_back(maxTime / THUMB_COUNT * i);
    return times;
}

}  // namespace lumvik
