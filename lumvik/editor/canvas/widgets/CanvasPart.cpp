#include "lumvik/editor/canvas/widgets/CanvasPart.h"

#include <QEvent>
#include <QWidget>
#include <cmath>

#include "lumvik/editor/canvas/widgets/EditView.h"
#include "lumvik/editor/widgets/EditorWidget.h"
#include "lumvik/playback/VideoPlayerView.h"

namespace lumvik {

namespace {

// Keeps the overlay over the preview. The overlay is wider than the preview by the 10 % that the
// canvas leaves free beside it, so that the canvas (the ratio fitted into 90 % of the overlay's
// width) falls exactly where the preview draws the movie, fitted into its whole width.
class OverlayFollower : public QObject {
  public:
    OverlayFollower(QWidget* preview, QWidget* overlay) : preview_(preview), overlay_(overlay) {
        preview->installEventFilter(this);
        place();
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) place();
        return false;
    }

  private:
    void place() {
        if (!preview_ || !overlay_) return;
        const int width = int(std::lround(preview_->width() / 0.9));
        overlay_->setGeometry((preview_->width() - width) / 2, 0, width, preview_->height());
    }
    QPointer<QWidget> preview_, overlay_;
};

}  // namespace

CanvasPart::CanvasPart(EditController& controller, VideoPlayerView* preview)
    : delegate_(controller, preview),
      model_(std::make_unique<CanvasModel>(&delegate_)),
      view_(new EditView(*model_, preview)) {
    model_->setProject(controller.project());
    // Under the preview's own buttons (play and pause).
    view_->lower();
    view_->show();
    follower_ = std::make_unique<OverlayFollower>(preview, view_);
}

CanvasPart::~CanvasPart() {
    follower_.reset();
    if (view_) {
        view_->detach();
        delete view_;
    }
}

std::shared_ptr<EditorParts> installCanvas(EditorWidget& editor) {
    return std::make_shared<CanvasPart>(editor.controller(), editor.videoView());
}

}  // namespace lumvik
