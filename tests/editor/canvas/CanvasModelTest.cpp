// The canvas overlay's selection, layout, taps, gestures and in-place text, over a recording
// delegate, on a 400 x 600 overlay with a 1:1 canvas at (20, 120, 360, 360).

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <algorithm>
#include <numbers>

#include "CanvasTestSupport.h"

using namespace lumvik;
using namespace lumvik::testing;
using canvas::Handle;
using State = CanvasModel::GestureState;

namespace {

constexpr double pi = std::numbers::pi;

class Canvas : public ::testing::Test {
  protected:
    void SetUp() override {
        delegate.model = &model;
        model.setProject(project);
        model.setViewSize({400, 600});
        project->bgArray.append(placedMedia(MediaType::bg, 0, 0, 1));
    }
    // Overlay points of canvas coordinates (x, y in -1..1, y up).
    static QPointF at(double x, double y) { return {20 + 180 * (x + 1), 120 + 180 * (1 - y)}; }
    void gesture(const std::function<void(State)>& step) {
        for (State state : {State::began, State::changed, State::changed, State::ended})
            step(state);
    }

    ProjectPtr project = Project::init();
    RecordingCanvasDelegate delegate;
    CanvasModel model{&delegate, [](const Project&) { return 1.0; }};
};

TEST_F(Canvas, SelectingPlacesTheTurnedFrameAndTheHandlesOfTheLayersKind) {
    auto sticker = placedMedia(MediaType::sticker, 0, 0, 0.5);
    sticker->transInfo->rotateZ = 0.3;
    project->overlayArray.append(sticker);
    QSignalSpy changes(&model, &CanvasModel::changed);
    model.select(sticker);
    EXPECT_TRUE(model.frameVisible());
    EXPECT_EQ(model.frameCenter(), QPointF(200, 300));
    EXPECT_EQ(model.frameSize(), QSizeF(210, 210));
    EXPECT_DOUBLE_EQ(model.frameAngle(), -0.3);
    EXPECT_EQ(delegate.selection, sticker);
    EXPECT_EQ(delegate.refreshes, 1);
    EXPECT_GE(changes.size(), 1);

    struct Row {
        MediaType kind;
        bool frame;
        std::vector<Handle> handles;
    };
    const Row rows[] = {
        {MediaType::bg, true, {}},
        {MediaType::margin, true, {}},
        {MediaType::overlay,
         true,
         {Handle::btnDelete, Handle::btnMaskMove, Handle::btnMaskResize, Handle::btnMaskRotate}},
        {MediaType::mask,
         true,
         {Handle::btnDelete, Handle::btnMaskMove, Handle::btnMaskResize, Handle::btnMaskRotate}},
        {MediaType::sticker,
         true,
         {Handle::btnDelete, Handle::btnRotate, Handle::btnResize, Handle::btnMove}},
        {MediaType::music, false, {}},
    };
    for (const Row& row : rows) {
        model.select(placedMedia(row.kind, 0, 0, 0.5));
        EXPECT_EQ(model.frameVisible(), row.frame) << toString(row.kind).toStdString();
        for (int i = 0; i < canvas::handleCount; ++i)
            EXPECT_EQ(model.handleVisible(Handle(i)),
                      std::count(row.handles.begin(), row.handles.end(), Handle(i)) > 0)
                << toString(row.kind).toStdString() << " handle " << i;
    }

    // Handles are found where they are drawn, on the turned frame.
    model.select(sticker);
    const QPointF corner = model.toFrame(QPointF(200, 300));
    EXPECT_NEAR(corner.x(), 105, 1e-9);
    EXPECT_NEAR(corner.y(), 105, 1e-9);
    QTransform turn;
    turn.rotateRadians(-0.3);
    const QPointF topRight = QPointF(200, 300) + turn.map(QPointF(90, -90));
    EXPECT_EQ(model.handleAt(topRight), Handle::btnMove);
    EXPECT_TRUE(model.frameContains(QPointF(200, 300)));
    EXPECT_FALSE(
        model.frameContains(QPointF(330, 170)));  // the upright corner, off the turned frame

    // What the preview's buttons keep off: the turned frame with its handles; nothing for a
    // background's frame, which has none.
    EXPECT_EQ(model.frameArea(), QTransform().translate(200, 300).rotateRadians(-0.3).mapRect(
                                     QRectF(-105, -105, 210, 210)));
    model.select(placedMedia(MediaType::bg, 0, 0, 1));
    EXPECT_TRUE(model.frameVisible());
    EXPECT_TRUE(model.frameArea().isEmpty());

    model.select(nullptr);
    EXPECT_FALSE(model.frameVisible());
    EXPECT_TRUE(model.frameArea().isEmpty());
    EXPECT_EQ(delegate.selection, nullptr);
    EXPECT_EQ(delegate.tools.back(), ToolType::none);
}

TEST_F(Canvas, EachGestureEndsWithOneUndoStep) {
    auto sticker = placedMedia(MediaType::sticker, 0, 0, 0.5);
    project->overlayArray.append(sticker);
    model.select(sticker);

    gesture([&](State state) {
        if (state == State::changed) {
            EXPECT_FALSE(model.handleVisible(Handle::btnMove));
        }
        model.pan(state, {18, -9});
    });
    EXPECT_NEAR(sticker->transInfo->posX, 4 * 18 / 180.0, 1e-12);
    EXPECT_NEAR(sticker->transInfo->posY, 4 * 9 / 180.0, 1e-12);
    EXPECT_EQ(delegate.commits, 1);
    gesture([&](State state) { model.rotate(state, 0.1); });
    EXPECT_NEAR(sticker->transInfo->rotateZ, -(0.4 + 2 * pi), 1e-9);
    EXPECT_EQ(delegate.commits, 2);
    EXPECT_TRUE(model.handleVisible(Handle::btnMove));
    EXPECT_TRUE(model.lineVisible());

    gesture([&](State state) { model.pinch(state, state == State::ended ? 1 : 1.1); });
    EXPECT_NEAR(sticker->transInfo->scale, 0.5 * 1.1 * 1.1 * 1.1, 1e-12);
    EXPECT_EQ(delegate.commits, 3);
    EXPECT_GE(delegate.pauses, 3);

    // A cancelled gesture ends as an ended one: handles back, its step recorded.
    model.pinch(State::began, 2);
    EXPECT_FALSE(model.lineVisible());
    model.pinch(State::cancelled, 1);
    EXPECT_TRUE(model.lineVisible());
    EXPECT_TRUE(model.handleVisible(Handle::btnDelete));
    EXPECT_EQ(delegate.commits, 4);
}

TEST_F(Canvas, OverlaysMoveTheirPhotoInsideTheMaskWhileMaskHandlesChangeTheLayer) {
    auto overlay = placedMedia(MediaType::overlay, 0, 0, 0.5);
    overlay->selContentInfo = overlay->contents.first();
    project->overlayArray.append(overlay);
    model.select(overlay);
    const auto& inside = *overlay->selContentInfo->subTransInfo;

    model.pinch(State::began, 1.5);
    model.pinch(State::ended, 1);
    EXPECT_DOUBLE_EQ(inside.scale, 1.5);
    EXPECT_DOUBLE_EQ(overlay->transInfo->scale, 0.5);
    model.rotate(State::began, 0.25);
    EXPECT_DOUBLE_EQ(inside.rotateZ, -0.25);
    EXPECT_DOUBLE_EQ(model.frameAngle(), 0);  // the frame stays on the mask
    model.rotate(State::ended, 0);

    // The mask's own handles: resize and rotate about the frame's centre (200, 300).
    model.handlePan(Handle::btnMaskResize, State::began, {300, 300}, {});
    model.handlePan(Handle::btnMaskResize, State::changed, {320, 300}, {});
    model.handlePan(Handle::btnMaskResize, State::changed, {380, 300}, {});
    model.handlePan(Handle::btnMaskResize, State::ended, {380, 300}, {});
    EXPECT_NEAR(overlay->transInfo->scale, 0.5 * 1.8, 1e-12);
    EXPECT_DOUBLE_EQ(inside.scale, 1.5);
    model.handlePan(Handle::btnMaskRotate, State::began, {300, 300}, {});
    model.handlePan(Handle::btnMaskRotate, State::changed, {200, 400}, {});
    EXPECT_NEAR(overlay->transInfo->rotateZ, -pi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(model.frameAngle(), 0);
    model.handlePan(Handle::btnMaskMove, State::began, {380, 120}, {36, 0});
    model.handlePan(Handle::btnMaskMove, State::ended, {380, 120}, {0, 18});
    EXPECT_NEAR(overlay->transInfo->posX, 0.2, 1e-12);
    EXPECT_NEAR(overlay->transInfo->posY, -0.1, 1e-12);
    EXPECT_DOUBLE_EQ(inside.posX, 0);
    // The pinch, the rotation, the resize and the move; the unfinished rotation records none.
    EXPECT_EQ(delegate.commits, 4);
}

TEST_F(Canvas, ResizeAndRotateHandlesFollowTheTouchAroundTheCentre) {
    auto sticker = placedMedia(MediaType::sticker, 0, 0, 0.5);
    project->overlayArray.append(sticker);
    model.select(sticker);
    // 100 points from the centre to 150, in uneven steps: x1.5 whatever the steps.
    model.handlePan(Handle::btnResize, State::began, {300, 300}, {});
    for (double x : {307.0, 331.0, 333.0, 350.0})
        model.handlePan(Handle::btnResize, State::changed, {x, 300}, {});
    EXPECT_EQ(delegate.commits, 0);
    model.handlePan(Handle::btnResize, State::ended, {350, 300}, {});
    EXPECT_NEAR(sticker->transInfo->scale, 0.75, 1e-12);
    EXPECT_EQ(delegate.commits, 1);

    // Grabbed at the right of the centre, dragged below it: a quarter turn clockwise on screen.
    model.handlePan(Handle::btnRotate, State::began, {300, 300}, {});
    model.handlePan(Handle::btnRotate, State::changed, {200, 400}, {});
    EXPECT_NEAR(model.frameAngle(), pi / 2, 1e-12);
    EXPECT_NEAR(sticker->transInfo->rotateZ, -pi / 2, 1e-12);
    model.handlePan(Handle::btnRotate, State::ended, {200, 400}, {});
    EXPECT_EQ(delegate.commits, 2);
}

// A layer whose corners lie out of the overlay (larger than the preview, or moved past its
// edge) keeps each handle whole in the overlay, where a tap finds it; a corner inside keeps its
// handle.
TEST_F(Canvas, HandlesOfALayerPastTheOverlaysEdgeStayInIt) {
    struct Case {
        const char* name;
        double x, y, scale, turn;
    };
    const Case cases[] = {
        {"low and large", 0, -1.2, 1.2, 0},
        {"past the left edge", -1.3, 0, 0.5, 0},
        {"turned, past the bottom right", 1.2, -1.4, 0.8, 0.5},
        {"larger than the overlay", 0, 0, 3, 0},
    };
    const double r = canvas::btnSize / 2;
    const QRectF room = QRectF(0, 0, 400, 600).adjusted(r, r, -r, -r);
    // The points of the overlay, a handle's radius in from its edges, that a tap finds it at.
    const auto tapsOn = [&](Handle handle) {
        int found = 0;
        for (double y = room.top(); y <= room.bottom(); y += 2)
            for (double x = room.left(); x <= room.right(); x += 2)
                if (model.handleAt({x, y}) == handle) ++found;
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sticker = placedMedia(MediaType::sticker, c.x, c.y, c.scale);
        sticker->transInfo->rotateZ = c.turn;
        project->overlayArray = {sticker};
        model.select(sticker);
        for (Handle handle :
             {Handle::btnDelete, Handle::btnRotate, Handle::btnResize, Handle::btnMove}) {
            EXPECT_GT(tapsOn(handle), 0) << "handle " << int(handle) << " out of reach";
        }
    }
    // Inside the overlay the handles stand at the frame's corners.
    auto inside = placedMedia(MediaType::sticker, 0, 0, 0.5);
    project->overlayArray = {inside};
    model.select(inside);
    const QTransform frame = QTransform()
                                 .translate(model.frameCenter().x(), model.frameCenter().y())
                                 .rotateRadians(model.frameAngle())
                                 .translate(-model.frameSize().width() / 2,
                                            -model.frameSize().height() / 2);
    for (Handle handle :
         {Handle::btnDelete, Handle::btnRotate, Handle::btnResize, Handle::btnMove}) {
        const QRectF corner = canvas::handleRect(handle, model.frameSize(), model.handleOutset());
        EXPECT_EQ(model.handleAt(frame.map(corner.center())), handle) << int(handle);
    }
}

TEST_F(Canvas, RotationSnapsToQuarterTurnsAndShowsItsGuide) {
    auto sticker = placedMedia(MediaType::sticker, 0, 0, 0.5);
    project->overlayArray.append(sticker);
    model.select(sticker);
    model.rotate(State::began, 1.0);
    EXPECT_FALSE(model.angleLine());
    model.rotate(State::changed, 0.56);  // 1.56: within 0.03 of a quarter turn
    EXPECT_DOUBLE_EQ(sticker->transInfo->rotateZ, -5 * (pi / 2));
    ASSERT_TRUE(model.angleLine());
    EXPECT_EQ(*model.angleLine(), QRectF(199.5, 0, 1, 600));  // vertical, through the frame
    model.rotate(State::changed, -0.06);                      // 1.50 + 2 pi: free
    EXPECT_NEAR(sticker->transInfo->rotateZ, -(5 * pi / 2 - 0.06), 1e-9);
    EXPECT_FALSE(model.angleLine());
    model.rotate(State::changed, -1.53);  // near 0: horizontal guide
    ASSERT_TRUE(model.angleLine());
    EXPECT_EQ(*model.angleLine(), QRectF(0, 299.5, 400, 1));
    model.rotate(State::ended, 0);
    EXPECT_FALSE(model.angleLine());
}

TEST_F(Canvas, MovingNearTheCentreShowsTheGuideWithoutSnapping) {
    auto sticker = placedMedia(MediaType::sticker, -0.1, 0.5, 0.2);
    project->overlayArray.append(sticker);
    model.select(sticker);
    int haptics = 0;
    model.haptic = [&] { ++haptics; };
    model.pan(State::began, {0, 0});
    model.pan(State::changed, {17.64, 0});  // x: -0.1 + 0.098
    EXPECT_NEAR(sticker->transInfo->posX, -0.002, 1e-12);
    EXPECT_TRUE(model.moveYLineVisible());
    EXPECT_FALSE(model.moveXLineVisible());
    model.pan(State::changed, {0, 0});
    EXPECT_EQ(haptics, 2);  // on every change there
    model.pan(State::changed, {18, 0});
    EXPECT_FALSE(model.moveYLineVisible());
    model.pan(State::ended, {0, 0});
    EXPECT_FALSE(model.moveYLineVisible());
}

TEST_F(Canvas, TapSelectsTheLayerUnderItAtTheEditorsTime) {
    auto early = placedMedia(MediaType::overlay, 0.5, 0, 0.4);
    early->duration = 0.5;  // gone by the editor's time (1 s)
    auto photo = placedMedia(MediaType::overlay, -0.5, 0, 0.4);
    photo->addContent(ContentType::photo, "b.jpg");
    photo->selContentInfo = photo->contents.last();
    project->overlayArray.append({early, photo});

    model.tap(at(-0.5, 0));
    EXPECT_EQ(model.selected(), photo);
    EXPECT_EQ(photo->selContentInfo, photo->contents.first());  // its first content, always
    EXPECT_EQ(delegate.selectedLayers.back(), photo);
    EXPECT_TRUE(model.frameVisible());
    EXPECT_EQ(model.frameCenter(), at(-0.5, 0));

    model.tap(at(0.5, 0));  // the background under the gone overlay
    EXPECT_EQ(model.selected(), project->bgArray.first());

    const int pauses = delegate.pauses;
    model.tap({5, 5});  // beside the canvas
    EXPECT_EQ(model.selected(), nullptr);
    EXPECT_EQ(delegate.selection, nullptr);
    EXPECT_EQ(delegate.timelineDrops, 1);
    EXPECT_GT(delegate.pauses, pauses);
    EXPECT_FALSE(model.frameVisible());
    EXPECT_EQ(delegate.tools.back(), ToolType::none);
}

TEST_F(Canvas, ATextWithALayerOverItInTheMovieIsMarkedCovered) {
    struct Case {
        const char* name;
        bool above;         // the photo is stacked over the text
        double photoX;      // where the photo is (the text is at the centre)
        double photoStart;  // when it begins (the editor is at 2 s)
        bool covered;
    };
    const Case cases[] = {
        {"above, over it", true, 0.1, 0, true},
        {"above, beside it", true, 0.8, 0, false},
        {"below, over it", false, 0.1, 0, false},
        {"above, over it, later", true, 0.1, 3, false},
    };
    delegate.time = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = placedText("Hello", 0, 0, 0.1);
        auto photo = placedMedia(MediaType::overlay, c.photoX, 0, 0.3);
        photo->atTime = c.photoStart;
        project->textArray = {text};
        project->overlayArray = {photo};
        project->layerList =
            c.above ? QList<BaseInfoPtr>{text, photo} : QList<BaseInfoPtr>{photo, text};
        model.select(text);
        EXPECT_EQ(model.textCovered(), c.covered);
        model.select(nullptr);
    }
}

TEST_F(Canvas, TypingInPlaceWritesTheTextAndFinishingRecordsOneStep) {
    auto text = placedText("Hello", 0, 0.5, 0.1);
    auto sticker = placedMedia(MediaType::sticker, 0, -0.5, 0.3);
    project->textArray.append(text);
    project->overlayArray.append(sticker);

    model.tap(at(0, 0.5));
    EXPECT_EQ(model.selected(), text);
    EXPECT_TRUE(text->hidden);  // the text view shows it meanwhile
    EXPECT_TRUE(model.textVisible());
    EXPECT_TRUE(model.textTakesTouches());
    EXPECT_FALSE(model.textEditing());
    EXPECT_EQ(model.textViewText(), "Hello");
    EXPECT_EQ(delegate.panelHeights.back(), 330);
    model.tap(at(0, 0.5));  // again: the keyboard opens
    EXPECT_TRUE(model.textEditing());

    const int rebuilds = delegate.rebuilds;
    // A paste beyond what a text holds is cut to it, in the layer and in the view.
    model.textViewDidChange(QString(TextInfo::maxTextLength + 5, 'x'));
    EXPECT_EQ(text->text, QString(TextInfo::maxTextLength, 'x'));
    EXPECT_EQ(model.textViewText(), text->text);
    model.textViewDidChange("Hello\nworld");
    EXPECT_EQ(text->text, "Hello\nworld");
    EXPECT_EQ(delegate.rebuilds, rebuilds);  // typing only re-seeks
    EXPECT_EQ(delegate.commits, 0);

    model.tap(at(0, -0.5));  // another layer ends the editing
    EXPECT_EQ(model.selected(), sticker);
    EXPECT_FALSE(text->hidden);
    EXPECT_EQ(text->text, "Hello\nworld");
    EXPECT_FALSE(model.textEditing());
    EXPECT_GT(delegate.rebuilds, rebuilds);
    EXPECT_EQ(delegate.commits, 1);
    EXPECT_GE(delegate.panelCloses, 1);

    // Selected and left again without typing: nothing to record or rebuild, only the frame to
    // draw again with the text in it; while playing (the play button deselects) not even that.
    model.tap(at(0, 0.5));
    const int rebuildsBefore = delegate.rebuilds, refreshes = delegate.refreshes;
    model.select(nullptr);
    EXPECT_FALSE(text->hidden);
    EXPECT_EQ(delegate.commits, 1);
    EXPECT_EQ(delegate.rebuilds, rebuildsBefore);
    EXPECT_EQ(delegate.refreshes, refreshes + 1);
    model.tap(at(0, 0.5));
    delegate.playing = true;
    const int beforePlaying = delegate.refreshes;
    model.select(nullptr);
    EXPECT_EQ(delegate.rebuilds, rebuildsBefore);
    EXPECT_EQ(delegate.refreshes, beforePlaying);
}

TEST_F(Canvas, DeselectingATextTheProjectNoLongerHoldsRecordsNothing) {
    auto text = placedText("Old", 0, 0, 0.1);
    project->textArray.append(text);
    model.select(text);
    model.textViewDidChange("Typed");
    project->textArray.clear();  // as undo replaces the layers
    const int rebuilds = delegate.rebuilds;
    model.select(nullptr);
    EXPECT_EQ(delegate.commits, 0);
    EXPECT_EQ(delegate.rebuilds, rebuilds);
    EXPECT_FALSE(text->hidden);
}

TEST_F(Canvas, BeginTextEditingSelectsTheNewTextStartsTypingAndOpensThePanel) {
    auto text = placedText("New", 0, 0, 0.1);
    project->textArray.append(text);
    model.beginTextEditing(text);
    EXPECT_EQ(model.selected(), text);
    EXPECT_EQ(delegate.selectedLayers.back(), text);
    EXPECT_TRUE(model.textVisible());
    EXPECT_TRUE(model.textEditing());
    EXPECT_TRUE(model.textTakesTouches());
    EXPECT_TRUE(text->hidden);
    EXPECT_TRUE(model.handleVisible(Handle::btnDelete));
    EXPECT_TRUE(model.handleVisible(Handle::btnRotate));
    EXPECT_EQ(delegate.panelHeights.back(), 330);

    model.deleteSelected();
    ASSERT_EQ(delegate.deleted.size(), 1u);
    EXPECT_EQ(delegate.deleted.front(), text);
    EXPECT_FALSE(model.frameVisible());
}

TEST_F(Canvas, PinchingATextScalesItsLineHeight) {
    auto text = placedText("Two\nlines", 0, 0, 0.1);
    project->textArray.append(text);
    model.select(text);
    model.pinch(State::began, 2);
    model.pinch(State::ended, 1);
    EXPECT_DOUBLE_EQ(text->textLineHeight, 0.2);
    EXPECT_DOUBLE_EQ(text->transInfo->scale, 0.4);
    model.handlePan(Handle::btnMaskResize, State::began, {300, 300}, {});
    model.handlePan(Handle::btnMaskResize, State::changed, {250, 300}, {});
    EXPECT_DOUBLE_EQ(text->textLineHeight, 0.1);
}

}  // namespace
