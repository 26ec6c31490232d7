// The overlay's selection, layout and in-place text; the gestures are in CanvasGestures.cpp.

#include "lumvik/editor/canvas/CanvasModel.h"

#include <QTransform>
#include <algorithm>
#include <mutex>

#include "lumvik/model/TextInfo.h"
#include "lumvik/store/SharedManager.h"

namespace lumvik {

namespace {

// Gives null unless both the media type and the class say text, so callers can test the result
// alone.
std::shared_ptr<TextInfo> asText(const BaseInfoPtr& layer) {
    return layer && layer->mediaType == MediaType::text ? std::dynamic_pointer_cast<TextInfo>(layer)
                                                        : nullptr;
}

// The project's index is clamped to the list before use. An empty list or a ratio without height
// counts as square.
double shippedRatio(const Project& project) {
    const auto& ratios = SharedManager::shared().ratio.ratioArray;
    if (ratios.isEmpty()) return 1;
    const RatioInfo& ratio = ratios.at(project.clampedRatioIndex(ratios.size()));
    return ratio.height > 0 ? ratio.width / ratio.height : 1;
}

}  // namespace

// An empty ratioOf falls back to the shipped ratios; a given one lets the caller decide the
// canvas's shape.
CanvasModel::CanvasModel(EditViewDelegate* delegate, RatioOf ratioOf, QObject* parent)
    : QObject(parent), delegate_(delegate), ratioOf_(ratioOf ? std::move(ratioOf) : shippedRatio) {}

void CanvasModel::setViewSize(QSizeF size) {
    if (size == view_) return;
    view_ = size;
    // A new view size moves the frame but not the picture's content, so no preview refresh is
    // asked for. layoutSelection() emits changed() itself.
    if (selected_)
        layoutSelection(false);
    else
        emit changed();
}

QRectF CanvasModel::videoRect() const {
    return canvas::videoRect(project_ ? ratioOf_(*project_) : 1, view_);
}

// Without a project the returned lock owns nothing, so callers can take it unconditionally. The
// result has to be kept in a variable, or the lock ends at once.
std::unique_lock<ProjectMutex> CanvasModel::lockProject() const {
    return project_ ? std::unique_lock(project_->mutex())
                    : std::unique_lock<ProjectMutex>();
}

// Compares pointers, not contents: after an undo has replaced the layers, an equal copy does not
// count as the same layer. Music is not looked for, so it gives false.
bool CanvasModel::inProject(const BaseInfoPtr& layer) const {
    if (!project_ || !layer) return false;
    const auto lock = lockProject();
    for (const auto& text : project_->textArray)
        if (text == layer) return true;
    for (const auto& media : project_->overlayArray)
        if (media == layer) return true;
    for (const auto& media : project_->bgArray)
        if (media == layer) return true;
    return false;
}

void CanvasModel::setSelected(const BaseInfoPtr& layer) {
    if (selected_ == layer) return;
    // Set before the delegate is told, so that a call back into the model already finds the new
    // selection.
    selected_ = layer;
    delegate_->selectionChanged(layer);
}

bool CanvasModel::handleVisible(canvas::Handle handle) const {
    // none is -1 and must be ruled out before it is used as an index.
    return handle != Handle::none && handles_[int(handle)];
}

void CanvasModel::hideHandles() {
    handles_.fill(false);
}

// Starts from no handles, so none is left over from the previous layer. Backgrounds, margins and
// music get none, which also makes frameArea() empty for them.
void CanvasModel::showHandlesFor(const BaseInfoPtr& layer) {
    hideHandles();
    if (!layer) return;
    switch (layer->mediaType) {
        case MediaType::overlay:
        case MediaType::mask:
            for (Handle handle : {Handle::btnDelete, Handle::btnMaskMove, Handle::btnMaskResize,
                                  Handle::btnMaskRotate})
                handles_[int(handle)] = true;
            break;
        case MediaType::text:
        case MediaType::sticker:
            for (Handle handle :
                 {Handle::btnDelete, Handle::btnRotate, Handle::btnResize, Handle::btnMove})
                handles_[int(handle)] = true;
            break;
        case MediaType::bg:
        case MediaType::margin:
        case MediaType::music:
            break;
    }
}

void CanvasModel::showTextFor(const std::shared_ptr<TextInfo>& text) {
    // The overlay draws the text while it is selected, so the layer itself is hidden to keep the
    // words from showing twice.
    text->hidden = true;
    textViewText_ = text->text;
    textAlpha_ = text->opacity;
    textVisible_ = true;
}

// Shows the layer again and writes the overlay's words back, then decides by comparison with
// textAtStart_ whether a rebuild and an undo step are due.
void CanvasModel::endTextEditing(const std::shared_ptr<TextInfo>& text) {
    {
        const auto lock = lockProject();
        text->hidden = false;
        text->text = textViewText_;
    }
    textEditing_ = false;
    delegate_->closePanel();
    // A layer the project no longer holds (undo replaced the layers) has nothing to redraw or
    // record.
    if (!inProject(text)) return;
    // Only new words need a new raster, and so a rebuild, which pauses: the play button, which
    // clears the selection, would otherwise stop its own playback. The frame shows the text again
    // by itself while playing, by a re-seek while paused.
    if (text->text != textAtStart_) {
        delegate_->wordsChanged();
        delegate_->rebuildPlayer();
        delegate_->commitHistory();
    } else if (!delegate_->isPlaying()) {
        delegate_->refreshPreview();
    }
    // The words just handled become the new base, so ending again without typing records nothing.
    textAtStart_ = text->text;
}

// Null ends any text editing and clears the selection, the frame and the tool. Any other layer
// takes over the frame: the old text is settled first, then handles, text view and angles are set
// for the new one, and the layout comes last because it reads all of them.
void CanvasModel::select(const BaseInfoPtr& layer) {
    const std::shared_ptr<TextInfo> current = asText(selected_);
    if (!layer) {
        // Done while the text is still the selected layer; afterwards the selection is dropped.
        if (current) endTextEditing(current);
        setSelected(nullptr);
        frameVisible_ = false;
        textVisible_ = false;
        emit changed();
        delegate_->showTool(ToolType::none);
        return;
    }
    // Screen angles run against rotateZ, so the sign changes here and again whenever a gesture
    // writes back.
    trans_ = -layer->transInfo->rotateZ;
    frameVisible_ = layer->mediaType != MediaType::music;
    hideHandles();
    textVisible_ = false;
    if (current && current != layer) {
        // Typing went into the layer as it happened; the render shows it once rebuilt.
        if (current->text != textAtStart_ && inProject(current)) {
            current->hidden = false;
            delegate_->wordsChanged();
            delegate_->rebuildPlayer();
            delegate_->commitHistory();
        }
        textEditing_ = false;
    }
    // Also runs when the same text is selected again; showTextFor() below then hides it once more.
    if (current) current->hidden = false;
    showHandlesFor(layer);
    if (const std::shared_ptr<TextInfo> text = asText(layer)) {
        // Selecting the same text again keeps the old base, so words typed since then still count
        // as a change.
        if (text != current) textAtStart_ = text->text;
        showTextFor(text);
    } else {
        textEditing_ = false;
    }
    panelAngle_ = trans_;
    setSelected(layer);
    layoutSelection();
}

// Recomputes the frame's centre, bounds and handle outset from the selected layer, then tells the
// view. Call it after each change to the layer's transform or text, with redraw false when the
// picture is unaffected.
void CanvasModel::layoutSelection(bool redraw) {
    if (!selected_) return;
    const QRectF canvasRect = videoRect();
    {
        const auto lock = lockProject();
        const TransInfo& trans = *selected_->transInfo;
        center_ = canvas::frameCenter(trans, canvasRect);
        bounds_ = canvas::frameSize(trans, canvasRect);
        // A picture's corners may go under the handles; a text's letters may not.
        double sideRoom = canvas::btnSize;
        if (const std::shared_ptr<TextInfo> text = asText(selected_)) {
            // When no style comes back, the previous one stays in use for the size and side room.
            if (std::optional<TextViewStyle> style = styleTextView(*text, canvasRect.height())) {
                textStyle_ = std::move(style);
                textAlpha_ = text->opacity;
            }
            // A text's frame follows its laid-out size instead of the transform's scale and
            // aspect.
            if (textStyle_) bounds_ = textStyle_->size + QSizeF(canvas::btnSize, canvas::btnSize);
            sideRoom = textStyle_ ? textStyle_->sideRoom : 0;
            // Needs the project's lock, which is held for this whole block.
            textCovered_ = project_ && canvas::coveredAbove(*project_, *text, canvasRect.size(),
                                                            delegate_->seekTime());
        }
        // Taking btnSize off again gives the layer's own box, which is what the outset is reckoned
        // from.
        outset_ =
            canvas::handleOutset(bounds_ - QSizeF(canvas::btnSize, canvas::btnSize), sideRoom);
    }
    // Emitted after the block, so this function's lock is released when listeners run.
    emit changed();
    if (redraw) delegate_->refreshPreview();
}

void CanvasModel::deleteSelected() {
    if (!selected_) return;
    // The deletion clears the selection: the layer is handed over held, not as the field.
    const BaseInfoPtr layer = selected_;
    delegate_->deleteLayer(layer);
    frameVisible_ = false;
    emit changed();
}

// Typing needs a text that was opened for it, is shown in a visible frame and is still held by the
// project.
bool CanvasModel::takesTyping() const {
    return textTakesTouches_ && textVisible_ && frameVisible_ && asText(selected_) &&
           inProject(selected_);
}

void CanvasModel::textViewDidChange(const QString& typed) {
    // A text takes so many characters and no more (typed or pasted); the view shows the cut.
    const QString text = TextInfo::cappedText(typed);
    textViewText_ = text;
    const std::shared_ptr<TextInfo> layer = asText(selected_);
    // A layer the project no longer holds (deleted, or replaced by an undo) is left as it was.
    if (!layer || !inProject(layer)) {
        // The view already shows what was typed, so it needs telling only when the text was cut.
        if (text != typed) emit changed();
        return;
    }
    {
        const auto lock = lockProject();
        layer->text = text;
    }
    // The words change the text's size, and with it the frame and the handles.
    layoutSelection();
}

void CanvasModel::beginTextEditing(const BaseInfoPtr& layer) {
    if (!asText(layer)) return;
    // Taken before any typing, so that the end of editing can tell new words from the style's own.
    textAtStart_ = asText(layer)->text;
    setSelected(layer);
    delegate_->selectLayer(layer);
    panelAngle_ = trans_;
    textAlpha_ = layer->opacity;
    textVisible_ = true;
    // The new text takes the keys at once: typing replaces the style's words.
    textTakesTouches_ = true;
    textEditing_ = true;
    ++newTextCount_;
    handles_[int(Handle::btnDelete)] = true;
    handles_[int(Handle::btnRotate)] = true;
    layoutSelection();
    delegate_->showTextPanel(330);
}

// Selects what lies under the point at the current time. A miss pauses and clears the selection, a
// first tap on a text selects it, and a second tap on the same text starts editing.
void CanvasModel::tap(QPointF at) {
    if (!project_) return;
    const QRectF canvasRect = videoRect();
    BaseInfoPtr hit;
    {
        std::lock_guard lock(project_->mutex());
        // The hit test works from the canvas's own corner, so the canvas's offset in the overlay
        // is taken off.
        hit = project_->hitTest(canvasRect.width(), canvasRect.height(), at.x() - canvasRect.x(),
                                at.y() - canvasRect.y(), delegate_->seekTime());
    }
    if (!hit) {
        delegate_->pauseVideo();
        delegate_->dropTimelineSelection();
        select(nullptr);
        return;
    }
    trans_ = -hit->transInfo->rotateZ;
    frameVisible_ = true;
    // Switched on again below for a text only, so tapping another kind ends typing.
    textTakesTouches_ = false;
    const std::shared_ptr<TextInfo> text = asText(hit);
    // Has to be read before setSelected() below makes the two equal.
    const bool newSelection = hit != selected_;
    if (!newSelection) {
        if (text) {
            text->hidden = true;
            textEditing_ = true;
        }
    } else {
        // Ends the old text while selected_ still names it, so that its words go into the right
        // layer.
        if (const std::shared_ptr<TextInfo> current = asText(selected_)) endTextEditing(current);
        if (!text) {
            std::lock_guard lock(project_->mutex());
            // value(0) gives a default value when the layer has no contents, where indexing would
            // fail.
            hit->selContentInfo = hit->contents.value(0);
        }
        if (text) textAtStart_ = text->text;
    }
    setSelected(hit);
    delegate_->selectLayer(hit);
    haptic();
    panelAngle_ = trans_;
    if (text) {
        textTakesTouches_ = true;
        showTextFor(text);
        layoutSelection();
        delegate_->showTextPanel(330);
    } else {
        textVisible_ = false;
        layoutSelection();
    }
}

// Maps frame coordinates, with the origin at the top left, to the view. Qt applies the last call
// first: a point is shifted by half the bounds, turned about the origin, then moved to center_.
// The middle of the frame therefore lands on center_ at any angle.
QTransform CanvasModel::frameTransform() const {
    QTransform transform;
    transform.translate(center_.x(), center_.y());
    transform.rotateRadians(panelAngle_);
    transform.translate(-bounds_.width() / 2, -bounds_.height() / 2);
    return transform;
}

QPointF CanvasModel::toFrame(QPointF at) const {
    // Moves and turns can always be undone, so the inverse exists even for an empty frame.
    return frameTransform().inverted().map(at);
}

QRectF CanvasModel::frameArea() const {
    const bool handles = std::find(handles_.begin(), handles_.end(), true) != handles_.end();
    if (!frameVisible_ || !selected_ || !handles) return {};
    const QRectF frame =
        QRectF(QPointF(), bounds_)
            .adjusted(-outset_.width(), -outset_.height(), outset_.width(), outset_.height());
    // Gives the upright rectangle around the turned frame: a 100 x 100 frame at 45 degrees takes
    // about 141 x 141.
    return frameTransform().mapRect(frame);
}

// Places the handle in frame coordinates, but moves it when its centre comes too near the view's
// edge. In a view 400 wide a centre at x 410 is brought back to 385, half a handle from the edge.
QRectF CanvasModel::handleRect(canvas::Handle handle) const {
    QRectF rect = canvas::handleRect(handle, bounds_, outset_);
    const double half = canvas::btnSize / 2;
    const QRectF room = QRectF(QPointF(), view_).adjusted(half, half, -half, -half);
    // A view smaller than a handle leaves no valid range to clamp to.
    if (room.width() < 0 || room.height() < 0) return rect;
    const QTransform transform = frameTransform();
    const QPointF centre = transform.map(rect.center());
    const QPointF inside(std::clamp(centre.x(), room.left(), room.right()),
                         std::clamp(centre.y(), room.top(), room.bottom()));
    // The clamping is done in view coordinates, so the new centre has to be turned back into the
    // frame's.
    if (inside != centre) rect.moveCenter(transform.inverted().map(inside));
    return rect;
}

canvas::Handle CanvasModel::handleAt(QPointF at) const {
    if (!frameVisible_ || !selected_) return Handle::none;
    const QPointF local = toFrame(at);
    // Searched from the last handle back, so where two overlap the later one is hit.
    for (int i = canvas::handleCount - 1; i >= 0; --i)
        if (handles_[i] && handleRect(Handle(i)).contains(local))
            return Handle(i);
    return Handle::none;
}

bool CanvasModel::frameContains(QPointF at) const {
    // Tests the bounds without the outset, so a point on a handle standing outside them is found
    // by handleAt() only.
    return frameVisible_ && selected_ && QRectF(QPointF(), bounds_).contains(toFrame(at));
}

}  // namespace lumvik
