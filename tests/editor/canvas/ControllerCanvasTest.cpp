// The canvas over the editor's controller: what it selects is what the panels act on, the
// timeline follows, the editor's time stays, and a pinch leaves one undo step.

#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "editor/EditorFakes.h"
#include "lumvik/editor/EditorPartsList.h"
#include "lumvik/editor/canvas/CanvasParts.h"
#include "lumvik/editor/canvas/ControllerCanvasDelegate.h"

using namespace lumvik;
using namespace lumvik::testing;
using State = CanvasModel::GestureState;

namespace {

// The canvas's side of the editor's calls, on a model made after the controller.
class CanvasCalls : public CanvasParts {
  public:
    explicit CanvasCalls(CanvasModel*& model) : model_(model) {}

  protected:
    CanvasModel& canvas() override { return *model_; }

  private:
    CanvasModel*& model_;
};

TEST(ControllerCanvas, SelectionsAndStepsGoThroughTheEditor) {
    ProjectPtr project = Project::init();
    project->bgArray.append(placedMedia(MediaType::bg, 0, 0, 1));
    auto sticker = placedMedia(MediaType::sticker, 0.5, 0.5, 0.3);
    auto text = placedText("Hi", -0.5, -0.5, 0.1);
    project->overlayArray.append(sticker);
    project->textArray.append(text);
    project->resetHistory();

    auto scheduler = std::make_shared<FakeScheduler>();
    auto player = std::make_shared<FakePlayer>();
    auto recording = std::make_shared<RecordingParts>();
    CanvasModel* model = nullptr;
    auto parts = std::make_shared<EditorPartsList>();
    parts->add(recording);
    parts->add(std::make_shared<CanvasCalls>(model));
    EditorServices services;
    services.builder = std::make_shared<FakeBuilder>();
    services.makePlayer = [player](const PreviewItem&) { return player; };
    services.exporter = std::make_shared<FakeExporter>();
    services.hud = std::make_shared<FakeHud>();
    services.scheduler = scheduler;
    services.navigator = std::make_shared<FakeNavigator>();
    services.store = std::make_shared<FakeStore>();
    services.parts = parts;
    EditController controller(project, false, services);
    ControllerCanvasDelegate delegate(controller);
    CanvasModel canvas(&delegate, [](const Project&) { return 1.0; });
    model = &canvas;
    canvas.setViewSize({400, 600});
    controller.viewDidLoad();
    scheduler->advance(0.2);
    controller.seekPreview(2);
    scheduler->advance(0.2);

    canvas.tap({20 + 180 * 1.5, 120 + 180 * 0.5});
    scheduler->advance(0.2);
    EXPECT_EQ(controller.selectedLayer(), sticker);
    EXPECT_EQ(recording->timelineLayer, sticker);
    EXPECT_EQ(recording->tools.back(), ToolType::sticker);
    EXPECT_EQ(canvas.selected(), sticker);
    EXPECT_NEAR(controller.seekTime(), 2, 1e-3);

    canvas.pinch(State::began, 1.5);
    canvas.pinch(State::ended, 1);
    EXPECT_TRUE(controller.undoEnabled());
    controller.undoAction();
    scheduler->advance(0.2);
    EXPECT_EQ(canvas.selected(), nullptr);  // the restored layers are new objects
    EXPECT_NEAR(project->overlayArray.first()->transInfo->scale, 0.3, 1e-6);

    controller.beginTextEditing(project->textArray.first());
    EXPECT_EQ(canvas.selected(), project->textArray.first());
    EXPECT_EQ(controller.selectedLayer(), project->textArray.first());

    canvas.tap({5, 5});
    EXPECT_EQ(controller.selectedLayer(), nullptr);
    EXPECT_EQ(recording->timelineLayer, nullptr);
    EXPECT_EQ(recording->tools.back(), ToolType::none);
}

}  // namespace
