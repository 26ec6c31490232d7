// Undo and redo through the project's history, as the editor drives them.

#include <gtest/gtest.h>

#include <mutex>

#include "EditorFakes.h"
#include "EditorTestSupport.h"

using namespace lumvik;
using namespace lumvik::testing;

namespace {

// Changes a project directly, records the change with commitHistory and then walks the snapshots
// with undoAction and redoAction. The history starts with one snapshot of the opened project, and
// historyIndex, counted from 0, tells which snapshot the project now matches. Undo and redo write
// a snapshot back into the same Project object, so a ProjectPtr taken earlier stays valid, but the
// layers inside are replaced. Rebuilds are queued, so the tests advance the scheduler before they
// look at what a build did.
class EditorHistory : public ModelFixture {};

// Both buttons are compared as one value, so a check cannot pass with one of them right and the
// other forgotten.
struct Buttons {
    bool undo, redo;
    bool operator==(const Buttons&) const = default;
};

Buttons buttons(const EditController& controller) {
    return {controller.undoEnabled(), controller.redoEnabled()};
}

TEST_F(EditorHistory, ButtonsFollowThePositionInTheHistory) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    EditController& controller = editor.open();
    ProjectPtr project = controller.project();
    EXPECT_EQ(buttons(controller), (Buttons{false, false}));
    project->bgArray.first()->duration = 6;
    controller.commitHistory();
    EXPECT_EQ(buttons(controller), (Buttons{true, false}));
    controller.undoAction();
    EXPECT_EQ(buttons(controller), (Buttons{false, true}));
    EXPECT_EQ(controller.project()->bgArray.first()->duration, 5);
    controller.redoAction();
    EXPECT_EQ(buttons(controller), (Buttons{true, false}));
    EXPECT_EQ(controller.project()->bgArray.first()->duration, 6);
    // At the ends the actions change nothing.
    controller.redoAction();
    // The snapshots are 5 at index 0 and 6 at index 1, so the extra redo has nowhere to go and the
    // index stays at 1.
    EXPECT_EQ(project->historyIndex, 1);
}

TEST_F(EditorHistory, ANewChangeAfterUndoDropsTheRedoTail) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    EditController& controller = editor.open();
    ProjectPtr project = controller.project();
    auto change = [&](double duration) {
        project->bgArray.first()->duration = duration;
        controller.commitHistory();
    };
    change(6);  // A
    change(7);  // B
    // The snapshots are now 5, 6 and 7 with the index at 2. Two undos bring it to 0, and
    // committing 8 cuts off 6 and 7 before it appends, which leaves 5 and 8 with the index at 1.
    controller.undoAction();
    controller.undoAction();
    change(8);  // C
    ASSERT_EQ(project->projectHistory.size(), 2);
    EXPECT_EQ(project->historyIndex, 1);
    EXPECT_EQ(buttons(controller), (Buttons{true, false}));
    controller.undoAction();
    EXPECT_EQ(project->bgArray.first()->duration, 5) << "undo after C goes back to where C began";
}

TEST_F(EditorHistory, WhatDrawingWritesIntoTheLayersIsNoStep) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    // The fake builder runs this during a build, so the project's dictionary changes without any
    // edit by the user.
    editor.builder->fit = [](Project& project) {
        project.bgArray.first()->transInfo->aspectOut = 9.0 / 16;
    };
    EditController& controller = editor.open();
    editor.scheduler->advance(0.2);
    controller.ratioChosen(2);
    editor.scheduler->advance(0.2);
    controller.undoAction();
    editor.scheduler->advance(0.2);
    EXPECT_EQ(controller.project()->ratioIndex, 0);
    // Had a build's write become a step of its own, one undo would not reach the start and undo
    // would still be enabled.
    EXPECT_EQ(buttons(controller), (Buttons{false, true})) << "the ratio was the only step";
}

TEST_F(EditorHistory, AnEditMadeWhileABuildIsUnderWayStaysAStep) {
    // The build fits the layers, which is no step, but the user's change made before its writes
    // is one: it must not go into the snapshot with them.
    FakeEditor editor(projectWithBackgrounds({5}), false);
    editor.builder->fit = [](Project& project) {
        project.bgArray.first()->transInfo->aspectOut = 9.0 / 16;
    };
    EditController& controller = editor.open();
    // Holding the runner keeps the build waiting until finishNext, so the edit below falls between
    // the build's start and its writes.
    editor.runner->held = true;
    controller.rebuildPlayer();
    editor.scheduler->runPosted();
    {
        std::lock_guard lock(controller.project()->mutex());
        controller.project()->bgArray.first()->duration = 7;
    }
    editor.runner->finishNext();
    // If the 7 had been folded into the current snapshot together with the fitted aspect, the
    // history would hold no 5 to go back to and undo would stay disabled.
    controller.commitHistory();
    EXPECT_EQ(buttons(controller), (Buttons{true, false})) << "the change is a step";
    controller.undoAction();
    EXPECT_EQ(controller.project()->bgArray.first()->duration, 5);
}

TEST_F(EditorHistory, UndoAndRedoRefreshTheWholeScreen) {
    FakeEditor editor(projectWithBackgrounds({5}), false);
    EditController& controller = editor.open();
    ProjectPtr project = controller.project();
    project->overlayArray.append(overlay(QStringLiteral("a.png"), 0, 2));
    project->rebuildLayerList();
    controller.commitHistory();
    controller.timelineItemSelected(project->overlayArray.first(), nullptr);
    const Dictionary before = project->toDictionary();
    const int builds = editor.builder->builds;

    controller.undoAction();
    editor.scheduler->advance(0.1);
    EXPECT_TRUE(project->overlayArray.isEmpty());
    // Undo leads to one build, although the layers, the selection and the tools change together.
    EXPECT_EQ(editor.builder->builds, builds + 1);
    EXPECT_EQ(editor.parts->tools.back(), ToolType::none);
    EXPECT_FALSE(editor.parts->canvasLayer);
    EXPECT_FALSE(editor.parts->timelineLayer);

    controller.redoAction();
    editor.scheduler->advance(0.1);
    EXPECT_EQ(project->toDictionary(), before);
    EXPECT_NE(project->overlayArray.first(), nullptr);
    EXPECT_FALSE(editor.parts->canvasLayer)
        << "restored layers are new objects; none stays selected";
}

}  // namespace
