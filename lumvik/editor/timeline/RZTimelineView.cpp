#include "lumvik/editor/timeline/RZTimelineView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace lumvik {

namespace {

constexpr double pps = RZTimelineView::timelinePointsPerSecond;

// A point value that an item can be placed at: finite and inside the integer range.
bool placeable(double points) {
    return std::isfinite(points) && std::abs(points) < double(std::numeric_limits<int>::max() / 2);
}

}  // namespace

RZTimelineView::RZTimelineView() : project(Project::init()) {}

void RZTimelineView::setBounds(QSizeF size) {
    if (size == bounds_) return;
    // A window made shorter (a panel opening under a short window) keeps the selected row in
    // sight; only a pan moves it out.
    const bool shorter = size.height() < bounds_.height();
    const bool taller = size.height() > bounds_.height();
    bounds_ = size;
    reload();
    if (shorter && selectedCell_) {
        focusCell(selectedCell_);
        notify();
    }
    if (taller) showWholeTopRow();
}

void RZTimelineView::showWholeTopRow() {
    // A window made taller again (a panel closing) brings down the row that the shorter one left
    // cut at its top, as long as the selected item stays whole in sight.
    const double top = overViewFrame_.top();
    const double whole = std::ceil(top / rowPitch - 1e-9) * rowPitch;
    if (whole <= top || whole > 0) return;
    if (selectedCell_ && !selectedCell_->isBackground() &&
        whole + selectedCell_->frame.bottom() > overRootFrame_.height())
        return;
    overViewFrame_.moveTop(whole);
    placeThumbs();
    notify();
}

double RZTimelineView::totalDuration() const {
    double sum = 0;
    if (project)
        for (const auto& layer : project->bgArray) sum += layer->duration;
    return sum;
}

void RZTimelineView::reload() {
    const double W = bounds_.width(), H = bounds_.height();
    const double S = totalDuration();
    contentSize_ = QSizeF(S * pps + W, H);
    const BaseInfoPtr selected = selectedCell_ ? selectedCell_->mediaInfo : nullptr;
    selectedCell_ = nullptr;

    overayChannel_.clear();
    rangeDict_.clear();
    index_ = 0;
    auto placeItem = [&](const BaseInfoPtr& layer) {
        const double x = pps * layer->atTime, w = pps * layer->duration;
        if (!placeable(x) || !placeable(w)) return;
        const int row = freeRow(int(x) - 1, int(w) + 1);
        auto cell = std::make_unique<RZTimelineCell>(layer);
        cell->frame = QRectF(x, rowPitch * row, w, overlayH);
        cell->row = row;
        cell->refresh();
        overayChannel_.push_back(std::move(cell));
        index_ = std::max(index_, row);
    };
    if (project) {
        for (const auto& layer : project->overlayArray) placeItem(layer);
        for (const auto& layer : project->textArray) placeItem(layer);
        for (const auto& layer : project->musicArray) placeItem(layer);
    }

    videoChannel_.clear();
    transViewList_.clear();
    if (project)
        for (const auto& layer : project->bgArray) {
            const double x = pps * layer->atTime, w = pps * layer->duration;
            if (!placeable(x) || !placeable(w)) continue;
            auto cell = std::make_unique<RZTimelineCell>(layer);
            cell->frame = QRectF(W / 2 + x, 30, w, 30);
            cell->refresh();
            videoChannel_.push_back(std::move(cell));
        }

    // Rows that fit go back to the top; taller ones keep their vertical scroll, within the rows
    // that are left (removed rows must not leave the window looking past the last one).
    const double R = rowPitch * (index_ + 1);
    overRootFrame_ = QRectF(W / 2, overlayY, S * pps + W / 2, H - overlayY);
    overViewFrame_ = QRectF(0, overViewFrame_.top(), S * pps + W / 2, R);
    const double N = R < H - overlayY ? 0 : std::clamp(overViewFrame_.top(), lowestRowsTop(), 0.0);
    overViewFrame_.moveTop(N);
    addFrame_ = QRectF(0, 0, 35, 35);
    addFrame_.moveCenter(QPointF(S * pps + W / 2 + 40, 50));
    rulerFrame_ = QRectF(W / 2 - rulerLeftInset, 0, S * pps + W, 20);
    lineFrame_ = QRectF(W / 2 - 0.5, 18, 2, std::min(H - 18, R + overlayY));
    contentOffsetX_ = std::clamp(contentOffsetX_, 0.0, maximumOffset());

    // A drag fades when it starts and ends, not at each of its moves.
    if (!thumbDragging_ && !movingLayer_) requestFade();
    if (selected) highlight(selected);
    placeThumbs();
    notify();
}

int RZTimelineView::freeRow(int a, int b) {
    const int64_t a0 = a, a1 = int64_t(a) + b;
    int row = lastPackedRow + 1;
    for (int r = 0; r <= lastPackedRow; ++r) {
        const auto found = rangeDict_.find(r);
        if (found == rangeDict_.end() || found->second.empty()) {
            row = r;
            break;
        }
        bool clash = false;
        for (const auto& [loc, len] : found->second) {
            const int64_t e0 = loc, e1 = int64_t(loc) + len;
            // Touching ends clash.
            if ((e0 <= a0 && a0 <= e1) || (e0 <= a1 && (a1 <= e1 || a0 <= e0)) ||
                (a0 <= e1 && e1 <= a1)) {
                clash = true;
                break;
            }
        }
        if (!clash) {
            row = r;
            break;
        }
    }
    rangeDict_[row].emplace_back(a, b);
    return row;
}

RZTimelineCell* RZTimelineView::findCell(const BaseInfoPtr& layer) const {
    if (!layer) return nullptr;
    for (const auto& cell : overayChannel_)
        if (cell->mediaInfo == layer) return cell.get();
    for (const auto& cell : videoChannel_)
        if (cell->mediaInfo == layer) return cell.get();
    return nullptr;
}

QRectF RZTimelineView::contentRect(const RZTimelineCell& cell) const {
    if (cell.isBackground()) return cell.frame;
    return cell.frame.translated(overRootFrame_.left(),
                                 overRootFrame_.top() + overViewFrame_.top());
}

void RZTimelineView::select(const BaseInfoPtr& layer, const ContentInfoPtr& content) {
    if (layer) {
        if (RZTimelineCell* cell = findCell(layer))
            focusCell(cell);
        else
            dropSelection();
        if (content) layer->selContentInfo = content;
    } else {
        selectedCell_ = nullptr;
        leftThumb_.hidden = rightThumb_.hidden = true;
    }
    highlight(layer);
    notify();
}

void RZTimelineView::highlight(const BaseInfoPtr& layer) {
    // Only a cell of that layer stays selected, so the thumbs never frame a cell that is gone.
    selectedCell_ = nullptr;
    auto mark = [&](RZTimelineCell& cell) {
        const bool chosen = layer && cell.mediaInfo == layer;
        cell.borderWidth = chosen ? 1 : 0;
        for (auto& sub : cell.subCellList)
            sub.borderWidth = chosen && sub.contentInfo == layer->selContentInfo ? 1 : 0;
        if (chosen) selectedCell_ = &cell;
    };
    for (auto& cell : overayChannel_) mark(*cell);
    for (auto& cell : videoChannel_) mark(*cell);
    if (!selectedCell_) leftThumb_.hidden = rightThumb_.hidden = true;
    notify();
}

void RZTimelineView::dropSelection() {
    selectedCell_ = nullptr;
    leftThumb_.hidden = rightThumb_.hidden = true;
    highlight(nullptr);
}

void RZTimelineView::focusCell(RZTimelineCell* cell) {
    if (!cell) return;
    if (!cell->isBackground()) {
        const double y = overViewFrame_.top() + cell->frame.center().y();
        const double before = overViewFrame_.top();
        if (y - overlayH / 2 < 0)
            overViewFrame_.translate(0, -(y - overlayH / 2));
        else if (y + overlayH / 2 > overRootFrame_.height())
            overViewFrame_.translate(0, -(y + overlayH / 2 - overRootFrame_.height()));
        // Rows the user's pan left cut stay where they were put.
        if (overViewFrame_.top() != before) leaveNoRowCutAtTop(*cell);
    }
    cell->refresh();
    selectedCell_ = cell;
    placeThumbs();
}

void RZTimelineView::leaveNoRowCutAtTop(const RZTimelineCell& cell) {
    // A row half under the strip above the rows reads as a fault: the rows move the least that
    // either hides it or shows it whole, as long as the chosen row stays whole in sight.
    const double top = overViewFrame_.top();
    const double cut = std::fmod(-top, rowPitch);
    if (!(cut > 1e-9 && cut < overlayH - 1e-9)) return;
    const double window = overRootFrame_.height();
    const auto keepsChosenWhole = [&](double candidate) {
        return candidate <= 0 && candidate >= lowestRowsTop() &&
               candidate + cell.frame.top() >= 0 && candidate + cell.frame.bottom() <= window;
    };
    const double hidden = top - (overlayH - cut), whole = top + cut;
    const bool hide = keepsChosenWhole(hidden), show = keepsChosenWhole(whole);
    if (hide && (!show || overlayH - cut <= cut))
        overViewFrame_.moveTop(hidden);
    else if (show)
        overViewFrame_.moveTop(whole);
}

void RZTimelineView::placeThumbs() {
    if (!selectedCell_ || !selectedCell_->mediaInfo) {
        leftThumb_.hidden = rightThumb_.hidden = true;
        return;
    }
    const BaseInfo& layer = *selectedCell_->mediaInfo;
    const double h = selectedCell_->frame.height();
    const double y = selectedCell_->isBackground()
                         ? selectedCell_->frame.center().y()
                         : selectedCell_->frame.center().y() + overViewFrame_.top() + overlayY;
    double top = y - h / 2, bottom = y + h / 2;
    if (!selectedCell_->isBackground()) {
        // The thumbs follow their row out of the rows' window: cut at its edges and gone when
        // too little of the row shows, so that they never stand over the strip above and never
        // retime a layer the user cannot see.
        top = std::max(top, overRootFrame_.top());
        bottom = std::min(bottom, overRootFrame_.bottom());
        if (bottom - top < smallestThumbHeight) {
            leftThumb_.hidden = rightThumb_.hidden = true;
            return;
        }
    }
    const double M = bounds_.width() / 2;
    leftThumb_.layout(QRectF(M + pps * layer.atTime - 20, top, 40, bottom - top));
    rightThumb_.layout(
        QRectF(M + pps * (layer.atTime + layer.duration) - 20, top, 40, bottom - top));
    leftThumb_.hidden = rightThumb_.hidden = false;
}

// --- scrolling ---

double RZTimelineView::lowestRowsTop() const {
    // The last row may rise 10 points above the window's bottom. Where that would leave a row
    // half under the strip above the rows, the rows stop where it shows whole if the last row
    // still does, else where it is hidden: the last row, tapped or panned to, never leaves the
    // row above it cut.
    const double tenAbove = overRootFrame_.height() - overViewFrame_.height() - 10;
    if (tenAbove >= 0) return 0;
    const double cut = std::fmod(-tenAbove, rowPitch);
    if (cut < 1e-9 || cut > overlayH - 1e-9) return tenAbove;
    if (cut <= 10) return std::min(0.0, tenAbove + cut);
    return tenAbove - (overlayH - cut);
}

double RZTimelineView::maximumOffset() const {
    return std::max(0.0, contentSize_.width() - bounds_.width());
}

void RZTimelineView::setContentOffset(double x) {
    if (!std::isfinite(x)) return;
    contentOffsetX_ = std::clamp(x, 0.0, maximumOffset());
    notify();
}

void RZTimelineView::userScrollBegan() {
    if (delegate) delegate->pauseVideo();
}

double RZTimelineView::scrollTime(double x) const {
    const double S = totalDuration();
    // Without backgrounds there is nothing to seek into: time 0.
    const double points = std::max(0.0, std::min(S * pps - 1, std::max(x, 0.0)));
    return points / pps;
}

void RZTimelineView::userScrolled(double x) {
    setContentOffset(x);
    if (!delegate) return;
    if (delegate->isPlaying()) {
        delegate->pauseVideo();
        return;
    }
    delegate->timelineScrolled(scrollTime(contentOffsetX_));
}

// --- taps ---

RZTimelineView::Hit RZTimelineView::hitTest(QPointF inView) const {
    const QPointF p(inView.x() + contentOffsetX_, inView.y());
    Hit hit;
    if (!rightThumb_.hidden && rightThumb_.frame.contains(p)) return {Hit::rightThumb, nullptr, {}};
    if (!leftThumb_.hidden && leftThumb_.frame.contains(p)) return {Hit::leftThumb, nullptr, {}};
    for (auto it = videoChannel_.rbegin(); it != videoChannel_.rend(); ++it)
        if ((*it)->frame.contains(p)) return {Hit::item, it->get(), p - (*it)->frame.topLeft()};
    if (addFrame_.contains(p)) return {Hit::add, nullptr, {}};
    if (overRootFrame_.contains(p)) {
        const QPointF inRows = p - overRootFrame_.topLeft() - QPointF(0, overViewFrame_.top());
        for (auto it = overayChannel_.rbegin(); it != overayChannel_.rend(); ++it)
            if ((*it)->frame.contains(inRows))
                return {Hit::item, it->get(), inRows - (*it)->frame.topLeft()};
    }
    return hit;
}

void RZTimelineView::tap(QPointF inView) {
    const Hit hit = hitTest(inView);
    switch (hit.kind) {
        case Hit::add:
            if (delegate) delegate->addBackgroundItem();
            break;
        case Hit::item: {
            const RZTimelineCell::Choice choice = hit.cell->choose(hit.inCell);
            // The editor's answer can reload the timeline (a panel opening shortens it), which
            // destroys every cell: what is handed on is held here, not in the cell.
            const BaseInfoPtr layer = hit.cell->mediaInfo;
            notify();
            if (choice.chosen && delegate) delegate->timelineItemSelected(layer, choice.content);
            break;
        }
        case Hit::nothing:
            if (delegate) delegate->timelineDeselected();
            break;
        case Hit::leftThumb:
        case Hit::rightThumb:
            break;
    }
}

}  // namespace lumvik
