/*
 * Keeps a transparent scene equal to a CanvasModel and hands the user's input back to that model.
 * Mouse, wheel and touchpad handlers call only the model's gestures; its changed signal then leads
 * to sync(), which places the frame, text, guides and note. Typed text goes from the document
 * through textEdited() to the model, and two flags keep that path and sync() from feeding each
 * other. After detach() the model pointer is null, and the handlers fall back to Qt or do nothing.
 */
#include "lumvik/editor/canvas/widgets/EditView.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLineF>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "lumvik/editor/canvas/widgets/FrameItem.h"
#include "lumvik/editor/canvas/widgets/TextEditItem.h"

namespace lumvik {

namespace {

using State = CanvasModel::GestureState;

// One wheel notch (120) scales by 2^0.1 and turns by 5 degrees.
constexpr double kScalePerEighth = 0.1 / 120;
constexpr double kTurnPerNotch = std::numbers::pi / 36;
// How much of its opacity a text hidden by a layer above keeps in the text view.
constexpr double coveredOpacity = 0.35;

// The guide starts empty and hidden until sync() gives it a place. Its z of 2 puts it over the
// frame (1) and under the note (3), and the scene owns it.
QGraphicsRectItem* guide(QGraphicsScene& scene, const QColor& colour) {
    auto* line = scene.addRect(QRectF(), Qt::NoPen, colour);
    line->setZValue(2);
    line->hide();
    return line;
}

}  // namespace

// Every item must exist before the closing sync(), which touches them all. The scene is a child of
// the view and owns the items, directly or through their parent item, so the raw pointers are not
// deleted here.
EditView::EditView(CanvasModel& model, QWidget* parent) : QGraphicsView(parent), model_(&model) {
    setObjectName(QStringLiteral("editView"));
    setScene(new QGraphicsScene(this));
    setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(false);
    setFocusPolicy(Qt::ClickFocus);

    frame_ = new FrameItem(model);
    frame_->setZValue(1);
    scene()->addItem(frame_);
    // The handles are drawn over the text; the caret over the picture.
    textPicture_ = new QGraphicsPixmapItem(frame_);
    textPicture_->setFlag(QGraphicsItem::ItemStacksBehindParent);
    textPicture_->setTransformationMode(Qt::SmoothTransformation);
    // As a child of the frame the picture turns with it. Half a button is also the inset at which
    // FrameItem draws its border, so text and border line up.
    textPicture_->setPos(canvas::btnSize / 2, canvas::btnSize / 2);
    textPicture_->hide();
    coveredNote_ = scene()->addRect(QRectF(), Qt::NoPen, QColor(0, 0, 0, 170));
    coveredNote_->setZValue(3);
    auto* note = new QGraphicsSimpleTextItem(tr("A layer above hides this text"), coveredNote_);
    note->setBrush(Qt::white);
    coveredNote_->setRect(note->boundingRect().adjusted(-8, -4, 8, 4));
    coveredNote_->hide();
    // Made after textPicture_: siblings of equal z stack in the order of insertion, which puts the
    // caret above the picture.
    textView_ = new TextEditItem(frame_);
    textView_->setObjectName(QStringLiteral("textView"));
    textView_->setFlag(QGraphicsItem::ItemStacksBehindParent);
    textView_->setPos(canvas::btnSize / 2, canvas::btnSize / 2);
    textView_->hide();
    // The gate is asked anew at each event, so it closes by itself once detach() has cleared
    // model_.
    textView_->setInputGate([this] { return model_ && model_->takesTyping(); });
    const QColor theme(61, 188, 183);
    moveXLine_ = guide(*scene(), theme);
    moveYLine_ = guide(*scene(), theme);
    angleLine_ = guide(*scene(), Qt::red);

    // This signal also comes for the writes of syncText(), which syncing_ tells apart from typing.
    connect(textView_->document(), &QTextDocument::contentsChanged, this, &EditView::textEdited);
    modelConnection_ = connect(model_, &CanvasModel::changed, this, &EditView::sync);
    wheelEnd_.setSingleShot(true);
    wheelEnd_.setInterval(wheelPauseMs);
    connect(&wheelEnd_, &QTimer::timeout, this, &EditView::endWheel);
    sync();
}

EditView::~EditView() {
    detach();
}

// May run twice, from the owner and again from the destructor. The scene is still alive in the
// destructor's body, so textView_ can be used here.
void EditView::detach() {
    disconnect(modelConnection_);
    wheelEnd_.stop();
    if (textView_) textView_->document()->disconnect(this);
    model_ = nullptr;
}

void EditView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    // The scene has the viewport's size and starts at its origin, so one scene unit is one pixel
    // and mouse positions can go to the model unmapped.
    scene()->setSceneRect(QRectF(QPointF(), QSizeF(viewport()->size())));
    if (model_) model_->setViewSize(QSizeF(viewport()->size()));
}

void EditView::sync() {
    if (!model_) return;
    if (textEditUnderWay_) {
        // Only the first change during an edit queues a call: three changed signals while one
        // keystroke is answered give one later sync().
        if (!std::exchange(syncQueued_, true))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared before the call, so that a change made during a later edit can queue
                    // again.
                    syncQueued_ = false;
                    sync();
                },
                Qt::QueuedConnection);
        return;
    }
    frame_->follow();
    syncText();
    const QSizeF view = model_->viewSize();
    // Each guide is one pixel thick around the middle: in a view 400 by 300 this one covers y from
    // 149.5 to 150.5 over the full width.
    moveXLine_->setRect(0, view.height() / 2 - 0.5, view.width(), 1);
    moveYLine_->setRect(view.width() / 2 - 0.5, 0, 1, view.height());
    moveXLine_->setVisible(model_->moveXLineVisible());
    moveYLine_->setVisible(model_->moveYLineVisible());
    if (const std::optional<QRectF> line = model_->angleLine()) angleLine_->setRect(*line);
    angleLine_->setVisible(model_->angleLine().has_value());
}

void EditView::syncText() {
    const bool shown = model_->frameVisible() && model_->textVisible() && model_->selected();
    // Document writes from here until the flag falls are the model's own text, and textEdited()
    // must not report them back as typing.
    syncing_ = true;
    if (const auto& style = model_->textStyle(); style && shown) {
        style->applyTo(*textView_->document(), model_->textViewText());
        textView_->setTextWidth(style->size.width());
        textView_->setDefaultTextColor(style->caret);
        textPicture_->setPixmap(QPixmap::fromImage(style->picture));
    } else if (textView_->toPlainText() != model_->textViewText()) {
        // Written only when the words differ, because setPlainText() also resets the caret and the
        // undo history.
        textView_->setPlainText(model_->textViewText());
    }
    syncing_ = false;
    textView_->setOpacity(model_->textAlpha());
    textView_->setVisible(shown);
    // Faded where the movie shows it under another layer.
    const bool covered = shown && model_->textCovered();
    // The two factors multiply: a text alpha of 0.8 under another layer gives 0.8 * 0.35 = 0.28.
    textPicture_->setOpacity(model_->textAlpha() * (covered ? coveredOpacity : 1));
    textPicture_->setVisible(shown && model_->textStyle());
    // The selected letters show the picture too, as the movie will.
    textView_->setPicture(textPicture_->pixmap(), covered ? coveredOpacity : 1);
    placeCoveredNote(covered);
    // Must come before the focus calls below: Qt makes a text item focusable only while it has
    // interaction flags.
    textView_->setTextInteractionFlags(model_->textTakesTouches() ? Qt::TextEditorInteraction
                                                                  : Qt::NoTextInteraction);
    if (shown && model_->textEditing()) {
        // Without keyboardGivenUp_ each model change after endTyping() would pull the keyboard
        // back. The view takes the focus first, since a scene item gets keys only through a
        // focused view.
        if (!textView_->hasFocus() && !keyboardGivenUp_) {
            setFocus(Qt::MouseFocusReason);
            textView_->setFocus(Qt::MouseFocusReason);
        }
        // A new text has its words selected once, so that the first key replaces them. Later syncs
        // see the same count and leave the user's own selection alone.
        if (wordsSelectedFor_ != model_->newTextCount()) {
            wordsSelectedFor_ = model_->newTextCount();
            QTextCursor words(textView_->document());
            words.select(QTextCursor::Document);
            textView_->setTextCursor(words);
        }
    } else {
        // Reset when editing is over, so that the next editing takes the keyboard again.
        keyboardGivenUp_ = false;
        if (textView_->hasFocus()) textView_->clearFocus();
    }
}

void EditView::placeCoveredNote(bool shown) {
    coveredNote_->setVisible(shown);
    if (!shown) return;
    // The view is wider than the preview that holds it: only the preview's part is seen.
    QRectF view = scene()->sceneRect();
    // Cuts the area to what the parent shows, in this view's coordinates. A view at x = -50 in a
    // parent 300 wide maps the parent's left edge to 50, so x from 50 to 350 is left.
    if (const QWidget* holder = parentWidget())
        view &= QRectF(QPointF(mapFromParent(QPoint(0, 0))), QSizeF(holder->size()));
    const QRectF note = coveredNote_->rect();
    const QPointF at =
        canvas::coveredNotePlace(frame_->sceneBoundingRect(), note.size(), view, noteKeepOff_);
    // The padding makes the rectangle start up and left of the item's origin. With a top left of
    // (-8, -4), a place of (100, 40) needs the position (108, 44).
    coveredNote_->setPos(at - note.topLeft());
}

void EditView::keepNoteOff(const QRectF& rect) {
    if (rect == noteKeepOff_) return;
    noteKeepOff_ = rect;
    // A hidden note needs no move now: placeCoveredNote() reads the stored rectangle when it is
    // next shown.
    if (coveredNote_->isVisible()) placeCoveredNote(true);
}

void EditView::endTyping() {
    if (!model_ || !model_->textEditing()) return;
    // Set before the focus goes, so that a sync() run on the way does not take it back. The model
    // stays in its editing state.
    keyboardGivenUp_ = true;
    textView_->clearFocus();
}

void EditView::textEdited() {
    if (syncing_ || !model_ || textEditUnderWay_) return;
    const QString text = textView_->toPlainText();
    // The document also signals changes of format alone; with equal words there is nothing to tell
    // the model.
    if (text == model_->textViewText()) return;
    // While this is set, sync() puts itself off; the rollback clears it on leaving the function.
    const QScopedValueRollback underWay(textEditUnderWay_, true);
    model_->textViewDidChange(text);
}

// --- mouse: a click is a tap, a drag on the frame or a handle a pan ---

void EditView::mousePressEvent(QMouseEvent* event) {
    if (!model_ || event->button() != Qt::LeftButton) return QGraphicsView::mousePressEvent(event);
    const QPointF at = event->position();
    // While typing, the text takes its own clicks and drags (caret and selection).
    if (model_->textEditing() && textView_->isVisible() &&
        textView_->sceneBoundingRect().contains(mapToScene(at.toPoint())) &&
        textView_->shape().contains(textView_->mapFromScene(mapToScene(at.toPoint())))) {
        // The point passed two tests, the upright scene box and the item's own shape, so the box
        // corners outside a turned text do not count. Moves and the release then go to Qt as well.
        drag_ = Drag::text;
        keyboardGivenUp_ = false;
        return QGraphicsView::mousePressEvent(event);
    }
    drag_ = Drag::pending;
    // The handle is fixed at the press, so a drag keeps it after the pointer has left it.
    handle_ = model_->handleAt(at);
    pressAt_ = lastAt_ = at;
    event->accept();
}

void EditView::mouseMoveEvent(QMouseEvent* event) {
    if (!model_ || drag_ == Drag::none || drag_ == Drag::text)
        return QGraphicsView::mouseMoveEvent(event);
    const QPointF at = event->position();
    if (drag_ == Drag::pending) {
        // Still a possible tap. With a drag distance of 10, a move of 6 across and 7 down (about
        // 9.2) waits, while 6 and 8 (exactly 10) starts the drag.
        if (QLineF(at, pressAt_).length() < QApplication::startDragDistance()) return;
        if (handle_ != canvas::Handle::none && handle_ != canvas::Handle::btnDelete) {
            drag_ = Drag::handle;
            // The first step carries the whole way from the press, later ones only the way since
            // lastAt_, so the threshold loses nothing: a press at 100, a start at 112 and a move
            // to 115 give 12 + 3 = 15.
            model_->handlePan(handle_, State::began, at, at - pressAt_);
        } else if (handle_ == canvas::Handle::none && model_->frameContains(pressAt_)) {
            drag_ = Drag::frame;
            model_->pan(State::began, at - pressAt_);
        } else {
            // A drag from empty canvas or from the delete handle is swallowed until the release,
            // so it ends neither as a tap nor as a deletion.
            drag_ = Drag::nothing;
        }
        lastAt_ = at;
        return;
    }
    if (drag_ == Drag::handle) model_->handlePan(handle_, State::changed, at, at - lastAt_);
    if (drag_ == Drag::frame) model_->pan(State::changed, at - lastAt_);
    lastAt_ = at;
}

void EditView::mouseReleaseEvent(QMouseEvent* event) {
    const Drag drag = std::exchange(drag_, Drag::none);
    if (!model_ || drag == Drag::none || drag == Drag::text || event->button() != Qt::LeftButton)
        return QGraphicsView::mouseReleaseEvent(event);
    const QPointF at = event->position();
    switch (drag) {
        case Drag::pending:
            if (handle_ == canvas::Handle::btnDelete)
                model_->deleteSelected();
            else
                model_->tap(at);
            break;
        case Drag::handle:
            model_->handlePan(handle_, State::ended, at, at - lastAt_);
            break;
        case Drag::frame:
            model_->pan(State::ended, at - lastAt_);
            break;
        default:
            break;
    }
}

// --- wheel and touchpad: pinch and rotation ---

void EditView::startWheel(Wheel kind) {
    // Changing from pinch to rotation closes the first gesture, which also stops the timer, so the
    // caller's next state is began.
    if (wheel_ != Wheel::none && wheel_ != kind) endWheel();
    wheel_ = kind;
}

void EditView::endWheel() {
    // A running timer is what marks a gesture as open, so it stops here too when the end comes
    // from elsewhere. The closing values 1 and 0 stand for no scaling and no turn, and a second
    // call finds Wheel::none and sends nothing.
    wheelEnd_.stop();
    const Wheel wheel = std::exchange(wheel_, Wheel::none);
    if (!model_) return;
    if (wheel == Wheel::pinch) model_->pinch(State::ended, 1);
    if (wheel == Wheel::rotate) model_->rotate(State::ended, 0);
}

void EditView::wheelEvent(QWheelEvent* event) {
    const bool pinch = event->modifiers() & Qt::ControlModifier;
    const bool turn = event->modifiers() & Qt::ShiftModifier;
    if (!model_ || !model_->selected() || (!pinch && !turn)) return event->ignore();
    // Some systems turn Shift+wheel into a horizontal wheel.
    const QPoint delta = event->angleDelta();
    const int amount = delta.y() != 0 ? delta.y() : delta.x();
    // With both keys held, Ctrl wins and the wheel scales.
    const Wheel kind = pinch ? Wheel::pinch : Wheel::rotate;
    startWheel(kind);
    // Read after startWheel(), which may stop the timer, and before start() below, which would
    // make every event look like a continuation.
    const State state = wheelEnd_.isActive() ? State::changed : State::began;
    // The factor is exponential, so opposite notches cancel out: 120 gives about 1.072, -120 about
    // 0.933, and their product is 1.
    if (kind == Wheel::pinch)
        model_->pinch(state, std::pow(2.0, amount * kScalePerEighth));
    else
        model_->rotate(state, amount / 120.0 * kTurnPerNotch);
    wheelEnd_.start();
    event->accept();
}

bool EditView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::NativeGesture || !model_)
        return QGraphicsView::viewportEvent(event);
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    switch (gesture->gestureType()) {
        case Qt::ZoomNativeGesture:
        case Qt::RotateNativeGesture: {
            if (!model_->selected()) break;
            const Wheel kind =
                gesture->gestureType() == Qt::ZoomNativeGesture ? Wheel::pinch : Wheel::rotate;
            startWheel(kind);
            const State state = wheelEnd_.isActive() ? State::changed : State::began;
            // The zoom value is a fraction to add, so 0.02 scales by 1.02. The rotation value is
            // in degrees and changes sign: 5 becomes about -0.087 radians.
            if (kind == Wheel::pinch)
                model_->pinch(state, 1 + gesture->value());
            else
                model_->rotate(state, -gesture->value() * std::numbers::pi / 180);
            // The touchpad says when it ends; the pause covers systems that do not.
            wheelEnd_.start();
            break;
        }
        case Qt::EndNativeGesture:
            // The pause may have closed the gesture already; then there is nothing left to end.
            if (wheel_ != Wheel::none) endWheel();
            break;
        default:
            break;
    }
    event->accept();
    return true;
}

}  // namespace lumvik
