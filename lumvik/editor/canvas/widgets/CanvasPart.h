#pragma once
// The canvas as a part of the editor screen: its overlay over the preview, its model, and the
// editor's calls to it (the project, selecting and deselecting, laying the frame out, beginning
// to type into a new text). GUI thread.

#include <QPointer>
#include <memory>

#include "lumvik/editor/canvas/CanvasParts.h"
#include "lumvik/editor/canvas/widgets/EditView.h"
#include "lumvik/editor/canvas/widgets/PreviewCanvasDelegate.h"

namespace lumvik {

class EditorWidget;

class CanvasPart : public CanvasParts {
  public:
    CanvasPart(EditController& controller, VideoPlayerView* preview);
    ~CanvasPart() override;

    CanvasModel& model() { return *model_; }
    EditView* view() const { return view_; }

  protected:
    CanvasModel& canvas() override { return *model_; }

  private:
    PreviewCanvasDelegate delegate_;
    std::unique_ptr<CanvasModel> model_;
    QPointer<EditView> view_;
    std::unique_ptr<QObject> follower_;  // keeps the overlay over the preview
};

// The installer of the canvas (EditorPartInstaller): the overlay over editor.videoView().
std::shared_ptr<EditorParts> installCanvas(EditorWidget& editor);

}  // namespace lumvik
