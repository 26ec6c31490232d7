#pragma once
// The canvas overlay over the editor's preview: draws the selected layer's turned frame with its
// handles, the centre and rotation guides and the in-place text of a selected text layer, from a
// CanvasModel, and turns the desktop's input into its gestures: a click is a tap, a drag on the
// frame or a handle a pan, Ctrl+wheel or a touchpad pinch a pinch, Shift+wheel or a touchpad
// rotation a rotation. A wheel gesture ends after a short pause. GUI thread.

#include <QGraphicsView>
#include <QPointer>
#include <QTimer>

#include "lumvik/editor/canvas/CanvasModel.h"
#include "lumvik/editor/canvas/widgets/TextEditItem.h"

class QGraphicsRectItem;
class QGraphicsTextItem;
class QGraphicsPixmapItem;

namespace lumvik {

class FrameItem;

class EditView : public QGraphicsView {
    Q_OBJECT
  public:
    // How long a wheel gesture waits for its next event before it ends.
    static constexpr int wheelPauseMs = 300;

    EditView(CanvasModel& model, QWidget* parent = nullptr);
    ~EditView() override;

    // Stops following the model (before the model goes).
    void detach();
    // The in-place text gives up the keyboard, still shown, until a click on it or the next
    // editing takes it back.
    void endTyping();
    TextEditItem* textView() const { return textView_; }
    // The text as the render draws it, under the text view.
    QGraphicsPixmapItem* textPicture() const { return textPicture_; }
    CanvasModel* model() const { return model_; }
    // The note that a layer above hides the text keeps off rect (the play button over the view,
    // in the view's coordinates).
    void keepNoteOff(const QRectF& rect);
    QGraphicsRectItem* coveredNote() const { return coveredNote_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second click of a double click is a tap of its own.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    enum class Drag { none, pending, text, frame, handle, nothing };
    enum class Wheel { none, pinch, rotate };
    void sync();
    void syncText();
    void placeCoveredNote(bool shown);
    void textEdited();
    void startWheel(Wheel kind);
    void endWheel();

    CanvasModel* model_;
    FrameItem* frame_ = nullptr;
    TextEditItem* textView_ = nullptr;
    QGraphicsPixmapItem* textPicture_ = nullptr;
    QGraphicsRectItem* coveredNote_ = nullptr;  // says that a layer above hides the text
    QRectF noteKeepOff_;
    QGraphicsRectItem *moveXLine_ = nullptr, *moveYLine_ = nullptr, *angleLine_ = nullptr;
    bool syncing_ = false;
    // An edit of the text is under way inside Qt's text control (its change signal is being
    // answered): the document is not rewritten under it; the view follows the model once it is
    // over.
    bool textEditUnderWay_ = false;
    bool syncQueued_ = false;
    bool keyboardGivenUp_ = false;
    int wordsSelectedFor_ = 0;  // the model's new-text count whose words were selected

    Drag drag_ = Drag::none;
    canvas::Handle handle_ = canvas::Handle::none;
    QPointF pressAt_, lastAt_;
    Wheel wheel_ = Wheel::none;
    QTimer wheelEnd_;
    QMetaObject::Connection modelConnection_;
};

}  // namespace lumvik
