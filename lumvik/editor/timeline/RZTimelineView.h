#pragma once
// The timeline under the editor's preview, without any display: the project's layers against
// time at 50 points a second, backgrounds as one strip of back-to-back cells, the other items
// packed in rows below it, the seconds ruler, the two range thumbs of the selected item and the add
// button. It holds the geometry the widget paints (in the coordinates of a horizontally scrolling
// content whose offset is the current time times 50, with time 0 at half the view's width) and
// the rules of every gesture: choosing an item, retiming it with the thumbs (with auto-scroll),
// moving it, the rows' vertical pan and the user's scroll, which seeks the preview through the
// delegate. An offset set by code (playback) never seeks.
//
// GUI thread only. It writes the layers' times under the project's lock.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "lumvik/editor/timeline/RZRangeThumb.h"
#include "lumvik/editor/timeline/RZRulerView.h"
#include "lumvik/editor/timeline/RZTimelineCell.h"
#include "lumvik/editor/timeline/RZTimelineDelegate.h"
#include "lumvik/editor/timeline/RZTransView.h"
#include "lumvik/model/Project.h"

namespace lumvik {

class RZTimelineView {
  public:
    static constexpr double timelinePointsPerSecond = 50;
    static constexpr double rulerLeftInset = RZRulerView::rulerLeftInset;
    static constexpr double overlayY = 70;  // top of the rows
    static constexpr double overlayH = 35;  // height of an item; rows are 45 apart
    static constexpr double rowPitch = overlayH + 10;
    static constexpr int lastPackedRow = 19;  // rows 0..19; row 20 takes what fits nowhere
    static constexpr double thumbSnap = 0.05;
    // Less of a row than this in its window, and its item's thumbs are hidden.
    static constexpr double smallestThumbHeight = overlayH / 3;
    static constexpr double autoScrollPeriod = 0.02;
    static constexpr double autoScrollStepPoints = 5;
    // No item gets shorter than one frame at 30 frames a second.
    static constexpr double shortestDuration = 1.0 / 30;

    enum class Pan { began, changed, ended };
    struct Hit {
        enum Kind { nothing, leftThumb, rightThumb, add, item } kind = nothing;
        RZTimelineCell* cell = nullptr;
        QPointF inCell;
    };

    RZTimelineView();

    ProjectPtr project;
    RZTimelineDelegate* delegate = nullptr;  // the editor; outlives the timeline's use of it

    // --- what the widget paints ---
    QSizeF bounds() const { return bounds_; }
    double contentOffsetX() const { return contentOffsetX_; }
    QSizeF contentSize() const { return contentSize_; }
    // Backgrounds (in the scroll content) and the other items (in the rows), in layer order.
    const std::vector<std::unique_ptr<RZTimelineCell>>& videoChannel() const {
        return videoChannel_;
    }
    const std::vector<std::unique_ptr<RZTimelineCell>>& overayChannel() const {
        return overayChannel_;
    }
    RZTimelineCell* selectedCell() const { return selectedCell_; }
    // The window of the rows in the scroll content, and the rows inside it (their top scrolls).
    QRectF overRootFrame() const { return overRootFrame_; }
    QRectF overViewFrame() const { return overViewFrame_; }
    QRectF lineFrame() const { return lineFrame_; }  // the fixed centre line, in the view
    QRectF rulerFrame() const { return rulerFrame_; }
    QRectF addButtonFrame() const { return addFrame_; }
    const RZRangeThumb& leftThumb() const { return leftThumb_; }
    const RZRangeThumb& rightThumb() const { return rightThumb_; }
    int index() const { return index_; }
    const std::vector<RZTransView>& transViewList() const { return transViewList_; }
    // A cell's frame in the scroll content.
    QRectF contentRect(const RZTimelineCell& cell) const;

    // Told when something to paint changed, and when the 0.3 s fade should start.
    std::function<void()> changed;
    std::function<void()> fade;
    // Starts (true) or stops the auto-scroll of a right-thumb drag: autoScrollStep() every 0.02 s.
    std::function<void(bool run)> autoScrollTimer;

    // --- operations ---
    void setBounds(QSizeF size);
    // Rebuilds every cell, the rows, the strip, the ruler and the controls from the project.
    void reload();
    // Packs an item of location a and length b (points) into the first row where it clashes
    // with nothing, or row 20.
    int freeRow(int a, int b);
    void select(const BaseInfoPtr& layer, const ContentInfoPtr& content);
    void highlight(const BaseInfoPtr& layer);
    void focusCell(RZTimelineCell* cell);
    void placeThumbs();
    // Drops the selection: no selected cell, thumbs hidden, nothing highlighted.
    void dropSelection();
    // Writes the thumbs' times into the selected layer; d is the left drag's travel so far.
    void applyThumbs(double d);
    // The sum of the backgrounds' lengths in seconds.
    double totalDuration() const;

    // --- scrolling ---
    // An offset set by code (playback following, a jump): never seeks.
    void setContentOffset(double x);
    // The largest offset the user can scroll to.
    double maximumOffset() const;
    // A user drag of the strip begins: the preview pauses.
    void userScrollBegan();
    // The user moved the strip to x (drag, deceleration or wheel): seeks, or pauses a playing
    // preview.
    void userScrolled(double x);
    // The time a user scroll to x reports: clamped to [0, total - 0.02].
    double scrollTime(double x) const;

    // --- gestures (translations in points since the last event) ---
    Hit hitTest(QPointF inView) const;
    // A click that no drag took.
    void tap(QPointF inView);
    void leftThumbPan(Pan state, double t);
    void rightThumbPan(Pan state, double t);
    void autoScrollStep();
    bool autoScrolling() const { return autoScrolling_; }
    // The vertical pan of the rows, stopped at their first and last row; it never changes the
    // selection or scrolls back to it (the selected item's thumbs follow its row).
    void rowsPan(double dy);
    // The highest the rows' top may go (negative when they overflow their window, else 0).
    double lowestRowsTop() const;
    // A long press on a layer's cell begins and ends; a drag in between moves a movable cell.
    // Cells are rebuilt by every reload, so these name the layer.
    void cellLongPress(const BaseInfoPtr& layer, bool began);
    void cellMoveBegan(const BaseInfoPtr& layer);
    void cellMoved(const BaseInfoPtr& layer, double dx);
    void cellMoveEnded(const BaseInfoPtr& layer);
    bool cellMoving() const { return movingLayer_ != nullptr; }
    bool thumbDragging() const { return thumbDragging_; }

    // The cell of a layer: items first, then backgrounds; none when it has no cell.
    RZTimelineCell* findCell(const BaseInfoPtr& layer) const;

  private:
    void notify() const {
        if (changed) changed();
    }
    void requestFade() const {
        if (fade) fade();
    }
    double startTimeOf(double left) const;
    // Moves the rows down to the nearest whole row at the window's top.
    void showWholeTopRow();
    // After the rows were scrolled to bring cell into sight: no row is left cut at their top.
    void leaveNoRowCutAtTop(const RZTimelineCell& cell);
    // What the drag started from, to tell at its end whether it changed anything.
    struct Timing {
        BaseInfo* layer = nullptr;
        double atTime = 0, duration = 0;
        bool operator==(const Timing&) const = default;
    };
    Timing selectedTiming() const;
    void finishRetiming();

    QSizeF bounds_{320, 140};
    double contentOffsetX_ = 0;
    QSizeF contentSize_;
    std::vector<std::unique_ptr<RZTimelineCell>> videoChannel_;
    std::vector<std::unique_ptr<RZTimelineCell>> overayChannel_;
    std::vector<RZTransView> transViewList_;
    std::map<int, std::vector<std::pair<int, int>>> rangeDict_;
    int index_ = 0;
    RZTimelineCell* selectedCell_ = nullptr;
    QRectF overRootFrame_, overViewFrame_, lineFrame_, rulerFrame_, addFrame_;
    RZRangeThumb leftThumb_, rightThumb_;

    double offsetLeftX_ = 0;
    double offsetRightX_ = 0;
    bool autoScrolling_ = false;
    // The thumbs' unsnapped places during a drag, so that small moves can leave the snap at 0.
    double dragLeftX_ = 0, dragRightX_ = 0;
    bool thumbDragging_ = false;
    Timing dragStart_;
    BaseInfoPtr movingLayer_;
    double moveStartTime_ = 0;
};

}  // namespace lumvik
