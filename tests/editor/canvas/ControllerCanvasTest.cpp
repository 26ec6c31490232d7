// The canvas over the editor's controller: what it selects is what the panels act on, the
// timeline follows, the editor's time stays, and every finished gesture or choice is one undo
// step that undo and redo go back and forth over exactly.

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
    // Takes the pointer by reference because SetUp registers this part while the model is still
    // null; a copied pointer would stay null after the model is made.
    explicit CanvasCalls(CanvasModel*& model) : model_(model) {}

  protected:
    // Valid only once SetUp has pointed model at the canvas; a call before that would dereference
    // null.
    CanvasModel& canvas() override { return *model_; }

  private:
    CanvasModel*& model_;
};

// Where two dictionary forms differ, as key paths, for a readable failure.
QStringList differences(const QVariant& a, const QVariant& b, const QString& path = {}) {
    // Equal subtrees end here, so the result lists only the leaves that differ. For {a: [1, 2]}
    // against {a: [1, 3]} the recursion goes through "/a" to "/a/1" and gives "/a/1: 2 / 3".
    if (a == b) return {};
    if (a.typeId() == QMetaType::QVariantMap && b.typeId() == QMetaType::QVariantMap) {
        const QVariantMap left = a.toMap(), right = b.toMap();
        QStringList found;
        // Keys of both sides, so that one present on a single side is reported too, with an empty
        // value for the other. Shared keys come twice and would be reported twice without the next
        // line.
        QStringList keys = left.keys() + right.keys();
        keys.removeDuplicates();
        for (const QString& key : keys)
            found += differences(left.value(key), right.value(key), path + "/" + key);
        return found;
    }
    if (a.typeId() == QMetaType::QVariantList && b.typeId() == QMetaType::QVariantList) {
        const QVariantList left = a.toList(), right = b.toList();
        QStringList found;
        // Runs to the longer list's end: value(i) past the end of the shorter one gives an invalid
        // QVariant, so surplus elements show up as differences.
        for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i)
            found += differences(left.value(i), right.value(i), path + "/" + QString::number(i));
        return found;
    }
    return {path + ": " + a.toString() + " / " + b.toString()};
}

// Where the project differs from a state as a restore gives it back: numbers are stored at
// 32-bit precision.
std::string differences(const Dictionary& project, const Dictionary& state) {
    // Sends the recorded state through a project of its own, so that it loses the same precision
    // as the one that undo or redo restored.
    const Dictionary restored = Project::initWithDictionary(state)->toDictionary();
    // The QVariant wrappers choose the recursive overload above; two plain dictionaries would
    // match this function again and recurse without end. An empty result means the two are equal.
    return differences(QVariant(project), QVariant(restored)).join('\n').toStdString();
}

// The editor's controller over fakes with the canvas model on a 400 x 600 overlay whose 1:1
// canvas is at (20, 120, 360, 360): a sticker centred at (290, 210), a photo in a mask at
// (110, 210) and a text at (110, 390).
class ControllerCanvas : public ::testing::Test {
  protected:
    // Builds from the inside out: layers, services, controller, delegate, canvas. With a ratio of
    // 1 the canvas is 360 wide in the 400 x 600 view, which leaves 20 at each side and (600 - 360)
    // / 2 = 120 above and below.
    void SetUp() override {
        project->bgArray.append(placedMedia(MediaType::bg, 0, 0, 1));
        project->overlayArray.append(placedMedia(MediaType::sticker, 0.5, 0.5, 0.3));
        auto mask = placedMedia(MediaType::overlay, -0.5, 0.5, 0.3);
        // Chooses the photo inside the mask, which the test of a photo moved in its mask then
        // pans.
        mask->selContentInfo = mask->contents.first();
        project->overlayArray.append(mask);
        project->textArray.append(placedText("Hi", -0.5, -0.5, 0.1));
        // Comes after the layers are in, so the history starts from the filled project and undo
        // can't go back to an empty one.
        project->resetHistory();

        auto parts = std::make_shared<EditorPartsList>();
        parts->add(recording);
        parts->add(std::make_shared<CanvasCalls>(model));
        EditorServices services;
        services.builder = std::make_shared<FakeBuilder>();
        // Hands out the fixture's one fake player at each request, so a rebuild keeps the same
        // player.
        services.makePlayer = [player = player](const PreviewItem&) { return player; };
        services.exporter = std::make_shared<FakeExporter>();
        services.hud = std::make_shared<FakeHud>();
        services.scheduler = scheduler;
        services.navigator = std::make_shared<FakeNavigator>();
        services.store = std::make_shared<FakeStore>();
        services.parts = parts;
        controller = std::make_unique<EditController>(project, false, services);
        delegate = std::make_unique<ControllerCanvasDelegate>(*controller);
        canvas = std::make_unique<CanvasModel>(delegate.get(), [](const Project&) { return 1.0; });
        // Has to precede viewDidLoad: from here on, editor calls that arrive through CanvasCalls
        // find a canvas.
        model = canvas.get();
        canvas->setViewSize({400, 600});
        controller->viewDidLoad();
        // The fake scheduler moves only when told to, so delayed work runs inside these calls and
        // not by real time.
        scheduler->advance(0.2);
        // A time other than the start, within the layers' 0 to 10 span, so that a selection which
        // moved the time would be noticed.
        controller->seekPreview(2);
        scheduler->advance(0.2);
    }
    // The layers as the project holds them now (undo replaces them with new objects).
    BaseInfoPtr sticker() const { return project->overlayArray.first(); }
    BaseInfoPtr mask() const { return project->overlayArray.at(1); }
    TextInfoPtr text() const { return project->textArray.first(); }
    qsizetype steps() const { return project->projectHistory.size(); }

    ProjectPtr project = Project::init();
    std::shared_ptr<FakeScheduler> scheduler = std::make_shared<FakeScheduler>();
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<RecordingParts> recording = std::make_shared<RecordingParts>();
    CanvasModel* model = nullptr;
    // These three are destroyed in reverse order: the canvas, then the delegate it points to, then
    // the controller the delegate refers to. Keep the declarations in this order.
    std::unique_ptr<EditController> controller;
    std::unique_ptr<ControllerCanvasDelegate> delegate;
    std::unique_ptr<CanvasModel> canvas;
};

TEST_F(ControllerCanvas, SelectionsAndStepsGoThroughTheEditor) {
    CanvasModel& canvas = *this->canvas;
    EditController& controller = *this->controller;
    // Holds the object itself, to compare identity: the controller, the timeline and the canvas
    // must share this one layer, not equal copies.
    const auto sticker = this->sticker();
    // The sticker's centre: position 0.5 is 1.5 half-widths of 180 from the left edge, so x = 290,
    // and 0.5 half-heights from the top, so y = 210.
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

    // The other direction: the editor starts the selection and the canvas follows. The text is
    // fetched afresh because the undo replaced the layers.
    controller.beginTextEditing(project->textArray.first());
    EXPECT_EQ(canvas.selected(), project->textArray.first());
    EXPECT_EQ(controller.selectedLayer(), project->textArray.first());

    // Outside the canvas, which begins at (20, 120), so the tap lets the selection go.
    canvas.tap({5, 5});
    EXPECT_EQ(controller.selectedLayer(), nullptr);
    EXPECT_EQ(recording->timelineLayer, nullptr);
    EXPECT_EQ(recording->tools.back(), ToolType::none);
}

TEST_F(ControllerCanvas, EveryFinishedActionIsOneStepThatUndoAndRedoRetraceExactly) {
    using Handle = canvas::Handle;
    // Callers pass sticker() or mask() at the moment of the action, since a layer kept from
    // earlier may no longer be the project's.
    auto on = [this](const BaseInfoPtr& layer) { controller->selectLayer(layer); };
    // A handle grabbed at from (relative to the frame's centre) and let go at to.
    auto drag = [this](Handle handle, QPointF from, QPointF to) {
        // Read once, before the gesture: the frame can move with the layer, and the later points
        // must stay relative to where it began. From (40, 0) to (60, 0) is 1.5 times as far from
        // the centre; from (40, 0) to (0, 40) is a quarter turn.
        const QPointF centre = canvas->frameCenter();
        canvas->handlePan(handle, State::began, centre + from, {});
        canvas->handlePan(handle, State::changed, centre + to, to - from);
        canvas->handlePan(handle, State::ended, centre + to, {});
    };
    struct Action {
        const char* name;
        std::function<void()> act;
    };
    // Order matters, as each action works on the project the one before left. The lambdas capture
    // by reference and run only within this test.
    const std::vector<Action> actions{
        {"sticker added",
         [&] { controller->addSticker(MediaInfo::initWithDictionary(sticker()->toDictionary())); }},
        {"pan",
         [&] {
             on(sticker());
             canvas->pan(State::began, {});
             canvas->pan(State::changed, {200, 0});
             canvas->pan(State::ended, {});
         }},
        {"pinch",
         [&] {
             on(sticker());
             canvas->pinch(State::began, 1.2);
             canvas->pinch(State::changed, 1.1);
             // A factor of 1 is neutral, as an angle of 0 is for the rotation below, so letting go
             // adds no change of its own.
             canvas->pinch(State::ended, 1);
         }},
        {"rotation",
         [&] {
             on(sticker());
             canvas->rotate(State::began, 0.3);
             canvas->rotate(State::changed, 0.2);
             canvas->rotate(State::ended, 0);
         }},
        {"resize handle", [&] { on(sticker()), drag(Handle::btnResize, {40, 0}, {60, 0}); }},
        {"rotate handle", [&] { on(sticker()), drag(Handle::btnRotate, {40, 0}, {0, 40}); }},
        {"move handle", [&] { on(sticker()), drag(Handle::btnMove, {40, 0}, {70, 30}); }},
        {"photo moved in its mask",
         [&] {
             on(mask());
             canvas->pan(State::began, {});
             // The whole movement arrives with the end of the gesture, without a changed call
             // between, and must still count.
             canvas->pan(State::ended, {30, 10});
         }},
        {"mask resized", [&] { on(mask()), drag(Handle::btnMaskResize, {40, 0}, {50, 0}); }},
        {"mask turned", [&] { on(mask()), drag(Handle::btnMaskRotate, {40, 0}, {0, -40}); }},
        {"mask moved", [&] { on(mask()), drag(Handle::btnMaskMove, {0, 0}, {-20, 20}); }},
        {"sticker colour", [&] { on(sticker()), controller->stickerColorChosen("#ff0000"); }},
        {"opacity slider",
         [&] {
             on(sticker());
             controller->opacityChanged(0.7f);
             // Two values but one opacityEnded, so the slide makes one step and not two.
             controller->opacityChanged(0.4f);
             controller->opacityEnded();
         }},
        {"typing in place",
         [&] {
             controller->beginTextEditing(text());
             canvas->textViewDidChange("Typed");
             // The tap beside the canvas ends the typing, which is what turns the words into a
             // step.
             canvas->tap({5, 5});
         }},
        {"ratio", [&] { controller->ratioChosen(2); }},
    };
    // states[i] is the project before action i and states[i + 1] the project after it; the loops
    // below rely on this offset.
    std::vector<Dictionary> states{project->toDictionary()};
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        const qsizetype before = steps();
        action.act();
        // Lets delayed work finish before counting, so that a late second step would be caught.
        scheduler->advance(0.5);
        EXPECT_EQ(steps(), before + 1);
        states.push_back(project->toDictionary());
        // An action without effect would make its undo and redo checks below pass for nothing.
        EXPECT_NE(states.back(), states[states.size() - 2]);
    }
    // Tests i and then lowers it, so the body sees the last index down to 0; an unsigned i could
    // not end on i >= 0.
    for (size_t i = actions.size(); i-- > 0;) {
        SCOPED_TRACE(actions[i].name);
        controller->undoAction();
        scheduler->advance(0.5);
        EXPECT_EQ(differences(project->toDictionary(), states[i]), "")
            << "undo goes to the state before";
        controller->redoAction();
        scheduler->advance(0.5);
        EXPECT_EQ(differences(project->toDictionary(), states[i + 1]), "")
            << "redo comes back to it exactly";
        // Undo, redo, undo: a net single step back, which leaves the project at states[i] for the
        // next round.
        controller->undoAction();
    }
    // Starts from states[0] and redoes the whole row without advancing the scheduler, so each
    // restore must be complete when redoAction returns.
    for (size_t i = 0; i < actions.size(); ++i) {
        controller->redoAction();
        EXPECT_EQ(differences(project->toDictionary(), states[i + 1]), "")
            << actions[i].name;
    }
}

TEST_F(ControllerCanvas, WordsTypedInPlaceAreAStepOfTheirOwn) {
    // Undo while typing takes the words back; redo brings them again.
    controller->beginTextEditing(text());
    canvas->textViewDidChange("Typed");
    // The typed words have no step yet; undo must record them first, or redo would have nothing to
    // bring back.
    controller->undoAction();
    EXPECT_EQ(text()->text, "Hi");
    controller->redoAction();
    EXPECT_EQ(text()->text, "Typed");

    // A choice in the text panel while still typing: the words, then the colour.
    controller->beginTextEditing(text());
    canvas->textViewDidChange("Typed again");
    // Counted while the new words are still unrecorded, so the colour choice adds two steps: the
    // words, then the colour.
    const qsizetype before = steps();
    controller->textColorChosen("#ff0000");
    EXPECT_EQ(steps(), before + 2);
    // The steps come off in reverse: the colour goes first while the words stay, then the words go
    // back to those of the first half.
    controller->undoAction();
    EXPECT_EQ(text()->text, "Typed again");
    EXPECT_NE(text()->textColor, "#ff0000");
    controller->undoAction();
    EXPECT_EQ(text()->text, "Typed");
}

}  // namespace
