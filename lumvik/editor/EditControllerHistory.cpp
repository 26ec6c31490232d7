// The edit loop's side of the editor: snapshots, undo and redo, and the two ways of redrawing.

#include <mutex>

#include "lumvik/editor/EditController.h"

namespace lumvik {

void EditController::commitHistory() {
    {
        std::lock_guard lock(project_->mutex());
        sessionFiles_ += project_->namedFiles();
        // An action that changed nothing (a drag that came back, the colour already set) would
        // be an undo step that undoes nothing.
        if (!project_->commitChange()) return;
    }
    updateHistoryButtons();
}

void EditController::recordPendingStep() {
    // What changed since the last step (words typed in place, a slider's values before its
    // release) is an action of its own, and must not end up in the step of the next one.
    commitHistory();
}

void EditController::undoAction() {
    // Undo takes back the unrecorded change first, so that redo comes back to it.
    recordPendingStep();
    {
        std::lock_guard lock(project_->mutex());
        if (!project_->undo()) return;
        keepRestoredForm();
    }
    updateHistoryButtons();
    refreshEditor();
}

void EditController::redoAction() {
    // An unrecorded change is a new edit: it ends the redo branch rather than being lost.
    recordPendingStep();
    {
        std::lock_guard lock(project_->mutex());
        if (!project_->redo()) return;
        keepRestoredForm();
    }
    updateHistoryButtons();
    refreshEditor();
}

void EditController::keepRestoredForm() {
    // A restore reads numbers at the stored precision, so the restored project is the snapshot
    // rounded. The snapshot takes that form: the restored state is the recorded one, and a later
    // undo or redo gives it back exactly.
    project_->rerecordSnapshot();
}

void EditController::updateHistoryButtons() {
    const bool undo = project_->canUndo();
    const bool redo = project_->canRedo();
    if (undo == undoEnabled_ && redo == redoEnabled_) return;
    undoEnabled_ = undo;
    redoEnabled_ = redo;
    emit buttonsChanged();
}

void EditController::refreshEditor() {
    // A restored project is made of new layer objects: nothing may stay selected.
    {
        std::lock_guard lock(project_->mutex());
        project_->layoutTimes();
    }
    parts().attachProject(project_);
    showTool(ToolType::none);
    parts().reloadTimeline();
    dropSelections();
    rebuildPlayer();
}

void EditController::refreshPreview() {
    // The compositor asks the layers for their state at each frame, so a paused player sought to
    // a slightly different time draws the current frame again with the new values. The nudge
    // alternates so the time stays where the user put it, and never leaves the movie.
    double total = 0;
    for (const MediaInfoPtr& background : project_->bgArray) total += background->duration;
    const double old = refreshOffset_;
    refreshOffset_ = -old;
    double target = seekTime_ - old;
    if (target < 0 || target > total) {
        refreshOffset_ = old;
        target = seekTime_ + old;
    }
    seekPreview(target);
}

void EditController::noteDocumentFile(const QString& name) {
    sessionFiles_.insert(name);
}

}  // namespace lumvik
