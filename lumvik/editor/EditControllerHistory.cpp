// The edit loop's side of the editor: snapshots, undo and redo, and the two ways of redrawing.

#include <mutex>

#include "lumvik/editor/EditController.h"

namespace lumvik {

void EditController::commitHistory() {
    {
        std::lock_guard lock(project_->mutex());
        sessionFiles_ += project_->namedFiles();
        project_->commitSnapshot();
    }
    updateHistoryButtons();
}

void EditController::undoAction() {
    {
        std::lock_guard lock(project_->mutex());
        if (!project_->undo()) return;
    }
    updateHistoryButtons();
    refreshEditor();
}

void EditController::redoAction() {
    {
        std::lock_guard lock(project_->mutex());
        if (!project_->redo()) return;
    }
    updateHistoryButtons();
    refreshEditor();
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
