// The canvas's gestures: pinch, rotation and pan on the frame, and the drags of its handles.
// Each writes the selected layer's transform under the project's lock and lays the frame out
// again, which redraws the paused preview. Each gesture's end records one undo step (none when it
// changed nothing). A cancelled gesture ends as an ended one does: the handles come back and the
// step is recorded.

#include <QLineF>
#include <cmath>

#include "lumvik/editor/canvas/CanvasModel.h"
#include "lumvik/model/TextInfo.h"

namespace lumvik {

namespace {

// The kinds whose whole layer a frame gesture turns and moves, with snapping and guides.
bool placesWholeLayer(const BaseInfoPtr& layer) {
    return layer && (layer->mediaType == MediaType::bg || layer->mediaType == MediaType::text ||
                     layer->mediaType == MediaType::sticker);
}

// Kinds that a rotation gesture turns without snapping, guides or a change of panelAngle_.
bool movesContent(const BaseInfoPtr& layer) {
    return layer && (layer->mediaType == MediaType::overlay ||
                     layer->mediaType == MediaType::mask || layer->mediaType == MediaType::margin);
}

}  // namespace

// Called with every event of a gesture, but acts only at its two ends. The start pauses playback
// and clears the handles; the end brings back the set that fits the selected layer's kind.
void CanvasModel::handlesForGesture(GestureState state) {
    if (state == GestureState::began) {
        delegate_->pauseVideo();
        hideHandles();
        lineVisible_ = false;
        emit changed();
    } else if (ended(state)) {
        lineVisible_ = true;
        showHandlesFor(selected_);
        emit changed();
    }
}

double CanvasModel::snapRotation(GestureState state, double a) {
    // Only a change snaps. The end needs no snapping of its own, as rotate() has kept the last
    // snapped angle in trans_.
    const canvas::Snap snap = canvas::snapRotation(a, state == GestureState::changed);
    if (state == GestureState::changed) {
        switch (snap.guide) {
            case canvas::Snap::Guide::none:
                angleLine_.reset();
                break;
            case canvas::Snap::Guide::vertical:
                // The guides are one point thick, run across the whole view and pass through the
                // frame's centre, not the canvas's.
                angleLine_ = QRectF(center_.x() - 0.5, 0, 1, view_.height());
                break;
            case canvas::Snap::Guide::horizontal:
                angleLine_ = QRectF(0, center_.y() - 0.5, view_.width(), 1);
                break;
        }
    } else if (ended(state)) {
        angleLine_.reset();
    }
    return snap.angle;
}

// The flags are crossed: x near 0 means centred sideways and sets moveYLine_, y near 0 sets
// moveXLine_. The tolerance is in layer units, so on a canvas 400 wide 0.005 is one point. Both
// flags are cleared first, so a guide goes as soon as the layer leaves the centre line.
void CanvasModel::showMoveGuides(GestureState state, double x, double y) {
    if (state == GestureState::changed) {
        moveXLine_ = moveYLine_ = false;
        if (std::abs(x) < canvas::guideTolerance) {
            haptic();
            moveYLine_ = true;
        }
        if (std::abs(y) < canvas::guideTolerance) {
            haptic();
            moveXLine_ = true;
        }
    } else if (ended(state)) {
        moveXLine_ = moveYLine_ = false;
    }
    emit changed();
}

// The canvas is 2 units wide and high, with y upwards. On a 300 x 200 canvas a drag by (30, 20)
// points gives (0.2, -0.2). An empty canvas gives no step instead of a division by zero.
QPointF CanvasModel::canvasStep(QPointF translation) const {
    const QRectF canvasRect = videoRect();
    if (canvasRect.width() <= 0 || canvasRect.height() <= 0) return {};
    return {2 * translation.x() / canvasRect.width(), -2 * translation.y() / canvasRect.height()};
}

void CanvasModel::pinch(GestureState state, double scale) {
    handlesForGesture(state);
    if (selected_) {
        // The block ends the lock before layoutSelection(), which takes it itself.
        const auto lock = lockProject();
        selected_->scaleBy(false, scale);
    }
    layoutSelection();
    if (ended(state)) delegate_->commitHistory();
}

// rotation is the turn since the previous event, and trans_ sums these turns as seen on screen.
// The layer's rotateZ runs the other way, hence the minus signs where it is written.
void CanvasModel::rotate(GestureState state, double rotation) {
    handlesForGesture(state);
    trans_ += rotation;
    // Folding the sum keeps it within one turn however long the gesture goes on.
    double a = canvas::normalizedAngle(trans_);
    if (placesWholeLayer(selected_)) {
        a = snapRotation(state, a);
        // The snapped angle replaces the sum, so the next event's turn counts from the quarter
        // turn.
        trans_ = a;
        panelAngle_ = a;
        const auto lock = lockProject();
        selected_->rotateTo(false, -a);
    } else if (movesContent(selected_)) {
        const auto lock = lockProject();
        selected_->rotateTo(false, -a);
    }
    layoutSelection();
    if (ended(state)) delegate_->commitHistory();
}

void CanvasModel::pan(GestureState state, QPointF translation) {
    handlesForGesture(state);
    // The translation is in points and covers the move since the previous event, since each event
    // adds to the position.
    const QPointF step = canvasStep(translation);
    if (selected_) {
        const auto lock = lockProject();
        selected_->moveBy(false, step.x(), step.y());
    }
    layoutSelection();
    // Checked after the move, so that the guides match the position just written.
    if (placesWholeLayer(selected_))
        showMoveGuides(state, selected_->transInfo->posX, selected_->transInfo->posY);
    if (ended(state)) delegate_->commitHistory();
}

void CanvasModel::handlePan(canvas::Handle handle, GestureState state, QPointF at,
                            QPointF translation) {
    dragHandle(handle, state, at, translation);
    // The end is recorded after dragHandle() has handled it. A drag on btnDelete changes nothing,
    // so it records no step.
    if (ended(state) && handle != Handle::btnDelete && handle != Handle::none)
        delegate_->commitHistory();
}

void CanvasModel::dragHandle(canvas::Handle handle, GestureState state, QPointF at,
                             QPointF translation) {
    // Both are measured from the frame's centre to the pointer: the distance drives resizing and
    // the angle drives turning.
    const double distance = QLineF(center_, at).length();
    const double angle = std::atan2(at.y() - center_.y(), at.x() - center_.x());
    const bool began = state == GestureState::began, changing = state == GestureState::changed;
    switch (handle) {
        case Handle::btnRotate:
            // Keeps the gap between pointer and frame so that the frame does not jump when
            // grabbed. Grabbed at 0.8 with the frame at 0.1, the gap is 0.7, and a pointer at 1.0
            // turns the frame to 0.3.
            if (began) deltaAngle_ = angle - panelAngle_;
            if (!changing) return;
            trans_ = panelAngle_ = angle - deltaAngle_;
            if (selected_) {
                const auto lock = lockProject();
                selected_->rotateTo(false, -panelAngle_);
            }
            layoutSelection();
            return;
        case Handle::btnResize:
            if (began) preDistance_ = distance;
            // The factor is taken from change to change: going from 100 to 110 points scales by
            // 1.1, and 110 becomes the next base. A drag that starts exactly on the centre has no
            // base and would divide by zero.
            if (changing && preDistance_ > 0) {
                if (selected_) {
                    const auto lock = lockProject();
                    selected_->scaleBy(false, distance / preDistance_);
                }
                layoutSelection();
                preDistance_ = distance;
            }
            return;
        case Handle::btnMove:
        case Handle::btnMaskMove: {
            handlesForGesture(state);
            const QPointF step = canvasStep(translation);
            if (selected_) {
                const auto lock = lockProject();
                // Added straight to the transform rather than through moveBy(), which pan() uses.
                selected_->transInfo->posX += step.x();
                selected_->transInfo->posY += step.y();
            }
            layoutSelection();
            if (selected_ && (selected_->mediaType == MediaType::text ||
                              selected_->mediaType == MediaType::sticker))
                showMoveGuides(state, selected_->transInfo->posX, selected_->transInfo->posY);
            return;
        }
        case Handle::btnMaskResize:
            handlesForGesture(state);
            if (began) preDistance_ = distance;
            if (changing && preDistance_ > 0) {
                // The frame shows unrotated while the mask is resized.
                trans_ = panelAngle_ = 0;
                if (selected_) {
                    const auto lock = lockProject();
                    // The ratio since the last change goes to a text's line height, but to the
                    // transform's scale for other kinds, so a text grows through its layout.
                    const double factor = distance / preDistance_;
                    if (auto text = std::dynamic_pointer_cast<TextInfo>(selected_);
                        text && text->mediaType == MediaType::text)
                        text->setLineHeight(factor * text->textLineHeight);
                    else
                        selected_->transInfo->scale *= factor;
                }
                layoutSelection();
                preDistance_ = distance;
            }
            return;
        case Handle::btnMaskRotate:
            handlesForGesture(state);
            if (began) deltaAngle_ = angle - panelAngle_;
            if (changing && selected_) {
                {
                    const auto lock = lockProject();
                    // The angle goes straight into the transform, and panelAngle_ is left alone,
                    // so the gap taken at the start holds for the whole drag.
                    selected_->transInfo->rotateZ = -(angle - deltaAngle_);
                }
                layoutSelection();
            }
            return;
        case Handle::btnDelete:
        case Handle::none:
            return;
    }
}

}  // namespace lumvik
