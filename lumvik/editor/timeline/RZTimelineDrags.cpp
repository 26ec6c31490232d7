// The timeline's drags: the range thumbs (with the right thumb's auto-scroll), the rows' vertical
// pan and the long-press move of an item.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "lumvik/editor/timeline/RZTimelineView.h"

namespace lumvik {

namespace {

constexpr double pps = RZTimelineView::timelinePointsPerSecond;
constexpr double minGap = RZTimelineView::shortestDuration * pps;

}  // namespace

double RZTimelineView::startTimeOf(double left) const {
    double start = (left - bounds_.width() / 2) / pps;
    if (start < 0) start = 0;
    if (start < thumbSnap) start = 0;
    return start;
}

RZTimelineView::Timing RZTimelineView::selectedTiming() const {
    if (!selectedCell_ || !selectedCell_->mediaInfo) return {};
    const BaseInfo& layer = *selectedCell_->mediaInfo;
    return {selectedCell_->mediaInfo.get(), layer.atTime, layer.duration};
}

void RZTimelineView::applyThumbs(double d) {
    if (!selectedCell_ || !selectedCell_->mediaInfo) return;
    const BaseInfoPtr layer = selectedCell_->mediaInfo;
    const double L = leftThumb_.centerX(), R = rightThumb_.centerX();
    const double start = startTimeOf(L);
    const double duration = std::max((R - L) / pps, shortestDuration);
    {
        std::unique_lock<ProjectMutex> lock;
        if (project) lock = std::unique_lock(project->mutex());
        if (layer->mediaType != MediaType::bg) {
            layer->atTime = start;
            layer->duration = duration;
            if (project) project->layoutTimes();
        } else {
            // A background follows its left thumb during the drag; the next placement puts the
            // backgrounds back to back with the new length.
            layer->duration = duration;
            if (project) project->layoutTimes();
            if (d != 0) layer->atTime = start;
        }
    }
    reload();
}

void RZTimelineView::finishRetiming() {
    if (!delegate) return;
    // A press that moved nothing changes nothing and records nothing.
    if (selectedTiming() == dragStart_) return;
    delegate->rebuildPlayer();
    delegate->commitHistory();
}

void RZTimelineView::leftThumbPan(Pan state, double t) {
    if (state == Pan::began) {
        if (!selectedCell_ || leftThumb_.hidden) return;
        offsetLeftX_ = 0;
        dragLeftX_ = leftThumb_.centerX();
        dragStart_ = selectedTiming();
        thumbDragging_ = true;
        requestFade();
        return;
    }
    if (!thumbDragging_) return;
    if (state == Pan::changed) {
        dragLeftX_ += t;
        offsetLeftX_ += t;
        const double M = bounds_.width() / 2;
        // Never before time 0, never within a frame of the right thumb.
        const double top = rightThumb_.centerX() - minGap;
        if (top >= M) leftThumb_.setCenterX(std::clamp(dragLeftX_, M, top));
        applyThumbs(offsetLeftX_);
        return;
    }
    thumbDragging_ = false;
    if (!selectedCell_) return;
    applyThumbs(0);
    focusCell(selectedCell_);
    notify();
    finishRetiming();
}

void RZTimelineView::rightThumbPan(Pan state, double t) {
    if (state == Pan::began) {
        if (!selectedCell_ || rightThumb_.hidden) return;
        offsetRightX_ = 0;
        dragRightX_ = rightThumb_.centerX();
        dragStart_ = selectedTiming();
        thumbDragging_ = true;
        if (!autoScrolling_) {
            autoScrolling_ = true;
            if (autoScrollTimer) autoScrollTimer(true);
        }
        requestFade();
        return;
    }
    if (!thumbDragging_) return;
    if (state == Pan::changed) {
        const double L = leftThumb_.centerX(), R = rightThumb_.centerX();
        const double c = R - contentOffsetX_;  // its place in the visible window
        const double F = bounds_.width();
        double step = 0;
        if (t > 0 && c > F - 30) {
            step = autoScrollStepPoints;
        } else if (t < 0 && c < F / 2 && L < R - 20) {
            step = -autoScrollStepPoints;
        } else {
            dragRightX_ += t;
            rightThumb_.setCenterX(std::max(dragRightX_, L + minGap));
        }
        if (step != 0) dragRightX_ = R;
        offsetRightX_ = step;
        applyThumbs(0);
        return;
    }
    thumbDragging_ = false;
    if (autoScrolling_) {
        autoScrolling_ = false;
        if (autoScrollTimer) autoScrollTimer(false);
    }
    offsetRightX_ = 0;
    if (!selectedCell_) return;
    applyThumbs(0);
    notify();
    finishRetiming();
}

void RZTimelineView::autoScrollStep() {
    const double s = offsetRightX_;
    if (s == 0 || !selectedCell_) return;
    const double L = leftThumb_.centerX(), R = rightThumb_.centerX();
    if (!(contentOffsetX_ + s < contentSize_.width() - bounds_.width())) return;
    if (s < 0 && !(contentOffsetX_ + s >= 0 && R + s > L + 20)) return;
    // Moved by code: the preview is not sought.
    contentOffsetX_ += s;
    rightThumb_.setCenterX(R + s);
    dragRightX_ = R + s;
    applyThumbs(0);
}

void RZTimelineView::rowsPan(double dy) {
    // A pan past either end stops there: a quick flick up ends with the first row whole at the
    // top, not a few points short of it under the strip.
    overViewFrame_.moveTop(std::clamp(overViewFrame_.top() + dy, lowestRowsTop(), 0.0));
    // A pan only moves the rows: the selected item may leave the view; selecting scrolls to it.
    placeThumbs();
    notify();
}

// --- moving an item ---

void RZTimelineView::cellLongPress(const BaseInfoPtr& layer, bool began) {
    if (RZTimelineCell* cell = findCell(layer)) cell->isLongTab = began;
}

void RZTimelineView::cellMoveBegan(const BaseInfoPtr& layer) {
    RZTimelineCell* cell = findCell(layer);
    if (!cell || !cell->isLongTab || !cell->movable()) return;
    movingLayer_ = layer;
    moveStartTime_ = layer->atTime;
    leftThumb_.hidden = rightThumb_.hidden = true;
    requestFade();
    notify();
}

void RZTimelineView::cellMoved(const BaseInfoPtr& layer, double dx) {
    if (!movingLayer_ || movingLayer_ != layer) return;
    RZTimelineCell* cell = findCell(layer);
    if (!cell) return;
    const double x = cell->frame.left() + dx;
    // A move that would reach time 0 or earlier is ignored.
    if (!(x > 0)) return;
    cell->frame.moveLeft(x);
    {
        std::unique_lock<ProjectMutex> lock;
        if (project) lock = std::unique_lock(project->mutex());
        layer->atTime = x / pps;
    }
    notify();
}

void RZTimelineView::cellMoveEnded(const BaseInfoPtr& moved) {
    // Held here: the editor's answers below can reset what the caller's pointer lives in.
    const BaseInfoPtr layer = moved;
    if (!movingLayer_ || movingLayer_ != layer) return;
    movingLayer_.reset();
    if (delegate) delegate->rebuildPlayer();
    reload();
    select(layer, layer->selContentInfo);
    if (delegate && layer->atTime != moveStartTime_) delegate->commitHistory();
}

}  // namespace lumvik
