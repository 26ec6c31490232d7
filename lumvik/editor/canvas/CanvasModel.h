#pragma once
// The canvas overlay's logic without a display: the selected layer and its frame (where it is,
// how it is turned, which handles show), the in-place text of a selected text layer, the centre
// and rotation guides, and the gestures that select, move, scale and turn layers and type into
// texts. Positions are in the overlay's points (origin top-left, y down). Every change of the
// frame emits changed(); the view (EditView) draws from the getters. Edits hold the project's
// lock. GUI thread.

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <array>
#include <functional>
#include <mutex>
#include <optional>

#include "lumvik/editor/canvas/CanvasGeometry.h"
#include "lumvik/editor/canvas/EditViewDelegate.h"
#include "lumvik/editor/canvas/TextViewStyle.h"
#include "lumvik/model/Project.h"

namespace lumvik {

class CanvasModel : public QObject {
    Q_OBJECT
  public:
    enum class GestureState { began, changed, ended, cancelled };
    // The canvas's width / height for a project.
    using RatioOf = std::function<double(const Project&)>;

    // ratioOf empty: the project's ratio in the shipped ratio catalogue.
    explicit CanvasModel(EditViewDelegate* delegate, RatioOf ratioOf = {},
                         QObject* parent = nullptr);

    void setProject(ProjectPtr project) { project_ = std::move(project); }
    const ProjectPtr& project() const { return project_; }
    void setViewSize(QSizeF size);
    QSizeF viewSize() const { return view_; }
    // Played on every change event near a centre guide; a no-op on the desktop.
    std::function<void()> haptic = [] {};

    // --- the overlay (selection, layout, text) ---
    void select(const BaseInfoPtr& layer);
    // Places the frame, text and handles over the selected layer; redraw asks the editor to
    // redraw the preview too. Nothing happens without a selection.
    void layoutSelection(bool redraw = true);
    QRectF videoRect() const;
    void deleteSelected();
    // The in-place text changed by typing.
    void textViewDidChange(const QString& text);
    // Starts editing a newly added text layer.
    void beginTextEditing(const BaseInfoPtr& layer);

    // --- gestures ---
    void tap(QPointF at);
    void pinch(GestureState state, double scale);
    // rotation: radians since the previous event, clockwise on screen.
    void rotate(GestureState state, double rotation);
    // translation: points since the previous event.
    void pan(GestureState state, QPointF translation);
    // A drag on a handle: the touch's position in the overlay, and its move since the previous
    // event (for the move handles).
    void handlePan(canvas::Handle handle, GestureState state, QPointF at, QPointF translation);

    // --- what the view shows ---
    const BaseInfoPtr& selected() const { return selected_; }
    bool frameVisible() const { return frameVisible_; }
    QPointF frameCenter() const { return center_; }
    QSizeF frameSize() const { return bounds_; }
    // How far the handles stand out from the frame's corners (canvas::handleOutset).
    QSizeF handleOutset() const { return outset_; }
    // Where the frame with its handles lies in the overlay, turned, as an upright rectangle; none
    // for a frame without handles (a background's), which only outlines the canvas.
    QRectF frameArea() const;
    // The frame's rotation on screen, radians clockwise.
    double frameAngle() const { return panelAngle_; }
    bool lineVisible() const { return lineVisible_; }
    bool handleVisible(canvas::Handle handle) const;
    // A handle's rectangle in the frame's own coordinates: at its corner, or, where that corner
    // lies out of the overlay (a layer larger than the preview, or moved past its edge), moved
    // in until the whole handle shows there, so that it stays in reach.
    QRectF handleRect(canvas::Handle handle) const;
    // The handle under a point of the overlay (visible ones only), and whether it is on the frame.
    canvas::Handle handleAt(QPointF at) const;
    bool frameContains(QPointF at) const;
    // A point of the overlay in the frame's own coordinates (origin at its top-left corner).
    QPointF toFrame(QPointF at) const;

    bool textVisible() const { return textVisible_; }
    bool textTakesTouches() const { return textTakesTouches_; }
    bool textEditing() const { return textEditing_; }
    // Whether keys, pastes and clicks for the text in place have a text to go to: one shown,
    // selected, taking touches and still in the project (a deletion or an undo may have taken it
    // while they waited in the queue).
    bool takesTyping() const;
    // Counts the new texts begun here: the text view selects each one's words once, so the first
    // key typed replaces them.
    int newTextCount() const { return newTextCount_; }
    const QString& textViewText() const { return textViewText_; }
    double textAlpha() const { return textAlpha_; }
    const std::optional<TextViewStyle>& textStyle() const { return textStyle_; }
    // The text view is drawn over the whole preview, but in the movie a layer above the text
    // hides part of it: the view then shows the text faded, and says so.
    bool textCovered() const { return textCovered_; }

    // Centre guides: the horizontal line through the overlay's middle, and the vertical one.
    bool moveXLineVisible() const { return moveXLine_; }
    bool moveYLineVisible() const { return moveYLine_; }
    // The rotation guide, as a rectangle of the overlay (1 point thick), when shown.
    std::optional<QRectF> angleLine() const { return angleLine_; }

  signals:
    // The frame, handles, text or guides changed.
    void changed();

  private:
    using Handle = canvas::Handle;
    void setSelected(const BaseInfoPtr& layer);
    void showHandlesFor(const BaseInfoPtr& layer);
    void hideHandles();
    void handlesForGesture(GestureState state);
    double snapRotation(GestureState state, double a);
    void showMoveGuides(GestureState state, double x, double y);
    // What a handle's drag does to the selected layer and the frame.
    void dragHandle(canvas::Handle handle, GestureState state, QPointF at, QPointF translation);
    // Ends in-place editing of the selected text: its text written back, shown in the render
    // again, the panel closed, the player rebuilt, and a snapshot when the text changed.
    void endTextEditing(const std::shared_ptr<TextInfo>& text);
    void showTextFor(const std::shared_ptr<TextInfo>& text);
    QPointF canvasStep(QPointF translation) const;
    // From the frame's own coordinates to the overlay's.
    QTransform frameTransform() const;
    bool inProject(const BaseInfoPtr& layer) const;
    // The project's lock (none without a project).
    std::unique_lock<ProjectMutex> lockProject() const;
    static bool ended(GestureState state) {
        return state == GestureState::ended || state == GestureState::cancelled;
    }

    EditViewDelegate* delegate_;
    RatioOf ratioOf_;
    ProjectPtr project_;
    QSizeF view_;
    BaseInfoPtr selected_;

    double trans_ = 0;       // the rotation the frame shows a layer with
    double panelAngle_ = 0;  // the frame's current rotation
    double preDistance_ = 0;
    double deltaAngle_ = 0;
    bool frameVisible_ = false;
    bool lineVisible_ = true;
    std::array<bool, canvas::handleCount> handles_{};
    QPointF center_;
    QSizeF bounds_;
    QSizeF outset_{0, 0};

    bool textVisible_ = false;
    bool textTakesTouches_ = false;
    bool textEditing_ = false;
    int newTextCount_ = 0;
    QString textViewText_;
    QString textAtStart_;  // the layer's text when the text view took it
    double textAlpha_ = 1;
    std::optional<TextViewStyle> textStyle_;
    bool textCovered_ = false;

    bool moveXLine_ = false, moveYLine_ = false;
    std::optional<QRectF> angleLine_;
};

}  // namespace lumvik
