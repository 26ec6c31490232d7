#include "lumvik/editor/EditController.h"

#include <mutex>

#include "lumvik/editor/ProgressBarPercentage.h"

namespace lumvik {

namespace {

EditorParts& noParts() {
    static EditorParts none;
    return none;
}

}  // namespace

EditController::EditController(ProjectPtr project, bool isTemplate, EditorServices services,
                               QObject* parent)
    : QObject(parent),
      project_(project ? std::move(project) : Project::init()),
      isTemplate_(isTemplate),
      services_(std::move(services)) {}

EditController::~EditController() {
    // Work for an editor that is gone would only hold memory and processors.
    for (const std::shared_ptr<ExportJob>& job : {exportJob_, thumbJob_})
        if (job) job->cancel();
    if (progressTimer_) services_.scheduler->stopRepeating(progressTimer_);
    if (player_) {
        player_->removePeriodicObserver();
        player_->detach();
    }
}

EditorParts& EditController::parts() const {
    return services_.parts ? *services_.parts : noParts();
}

void EditController::viewDidLoad() {
    {
        std::lock_guard lock(project_->mutex());
        project_->layoutTimes();
    }
    parts().attachProject(project_);
    setPauseShown(false);
    showTool(ToolType::none);
    parts().reloadTimeline();
    rebuildPlayer();
    updateHistoryButtons();
    progressObserver_ = connect(&ProgressBarPercentage::center(), &ProgressBarPercentage::posted,
                                this, &EditController::statusUpdate);
}

void EditController::rebuildPlayer() {
    pauseVideo();
    {
        std::lock_guard lock(project_->mutex());
        project_->layoutTimes();
        sessionFiles_ += project_->namedFiles();
    }
    // The build starts after the caller's handler has finished, so several changes in one
    // handler cost one build but never half an edit.
    QPointer<EditController> self(this);
    services_.scheduler->post([self] {
        if (self) self->startBuild();
    });
}

void EditController::startBuild() {
    if (leaving_ == Leaving::left) return;
    // One build at a time: what changes meanwhile is built once it has ended, from the project
    // as it is then, however many changes came.
    if (building_) {
        buildAgain_ = true;
        return;
    }
    building_ = true;
    // The build fits the layers to the canvas and writes what it measured into them. From a
    // recorded state that is no edit: the snapshot takes the fitted values, which a restore of it
    // would give again, so that an untouched project never looks changed. Both steps run in the
    // build's own hold of the lock, so no edit falls between them.
    const ProjectPtr project = project_;
    auto recorded = std::make_shared<bool>(false);
    // The snapshot replaced is let go of on the build's thread, after the lock.
    auto replaced = std::make_shared<Dictionary>();
    BuildSteps steps{[project, recorded] { *recorded = project->isRecorded(); },
                     [project, recorded, replaced] {
                         if (*recorded) *replaced = project->rerecordSnapshot();
                     }};
    std::function<PreviewItem()> build = [builder = services_.builder, project, steps, replaced] {
        PreviewItem item = builder->build(project, previewLongSide, steps);
        *replaced = {};
        return item;
    };
    QPointer<EditController> self(this);
    auto finished = [self](const PreviewItem& item) {
        if (self) self->buildFinished(item);
    };
    if (services_.buildRunner)
        services_.buildRunner->run(std::move(build), std::move(finished));
    else
        finished(build());
}

void EditController::buildFinished(const PreviewItem& item) {
    building_ = false;
    if (buildAgain_) {
        // The project has changed since: this item is dropped and the preview keeps its frame
        // until the newer build is shown.
        buildAgain_ = false;
        startBuild();
        return;
    }
    if (leaving_ == Leaving::left) return;
    showBuilt(item);
}

void EditController::showBuilt(const PreviewItem& item) {
    QPointer<EditController> self(this);
    if (player_) {
        player_->replaceItem(item);
    } else if (services_.makePlayer) {
        player_ = services_.makePlayer(item);
        if (player_)
            player_->setPeriodicObserver(0.001, [self] {
                if (!self) return;
                self->services_.scheduler->post([self] {
                    if (self) self->followPlayback();
                });
            });
    }
    if (player_) player_->setVolume(1);
    services_.scheduler->postAfter(0.1, [self] {
        if (self) self->seekAfterRebuild();
    });
}

void EditController::seekAfterRebuild() {
    // The new item shows nothing until it is sought; a millisecond forward makes it draw the
    // frame at the editor's time.
    if (moveTime(seekTime_ + 0.001)) showTimeOnTimeline();
}

void EditController::releasePlayer() {
    if (!player_) return;
    player_->pause();
    player_->removePeriodicObserver();
    player_->detach();
    player_.reset();
    setPauseShown(false);
}

void EditController::seekPreview(double seconds) {
    if (moveTime(seconds)) showTimeOnTimeline();
}

bool EditController::moveTime(double seconds) {
    if (seconds == seekTime_) return false;
    seekTime_ = seconds;
    QPointer<EditController> self(this);
    services_.scheduler->post([self, seconds] {
        if (self) self->seekPlayer(seconds);
    });
    return true;
}

void EditController::showTimeOnTimeline() {
    // The playhead stands where the preview is, whatever moved the editor's time.
    parts().timelineScrollTo(seekTime_ * timelinePointsPerSecond);
}

void EditController::seekPlayer(double seconds) {
    // The first frame of a composition is not drawn at exactly 0.
    const double target = seconds == 0 ? 0.01 : seconds;
    if (player_) player_->seek(target, {});
}

void EditController::followPlayback() {
    if (!player_ || !player_->isPlaying()) return;
    seekTime_ = player_->currentTime();
    if (seekTime_ >= 0) parts().timelineScrollTo(seekTime_ * timelinePointsPerSecond);
}

void EditController::playVideo() {
    if (!player_) return;
    // The selections go first: words typed in place end with a rebuild, which pauses.
    dropSelections();
    player_->play();
    setPauseShown(true);
}

void EditController::pauseVideo() {
    if (!player_) return;
    const bool wasPlaying = player_->isPlaying();
    player_->pause();
    setPauseShown(false);
    // The editor's time is where playing stopped, the time of the paused picture: the last
    // follow of playback may be a tick behind, and a build after the pause starts from it.
    const double stoppedAt = player_->currentTime();
    if (wasPlaying && stoppedAt >= 0 && stoppedAt != seekTime_) {
        seekTime_ = stoppedAt;
        showTimeOnTimeline();
    }
}

void EditController::doneAction() {
    // Done closes the tools and leaves the preview as it is: it plays only when Play is pressed.
    // The selections go first: words typed in place end with their rebuild.
    dropSelections();
    showTool(ToolType::none);
    dropSelections();
}

bool EditController::isPlaying() const {
    return player_ && player_->isPlaying();
}

void EditController::setPauseShown(bool shown) {
    if (pauseShown_ == shown) return;
    pauseShown_ = shown;
    emit buttonsChanged();
}

// --- timeline events ---

void EditController::timelineItemSelected(const BaseInfoPtr& chosenLayer,
                                          const ContentInfoPtr& chosenContent) {
    // Held here: what the caller points into (a timeline cell, a list row) can be rebuilt by the
    // panels and tools opened below.
    const BaseInfoPtr layer = chosenLayer;
    const ContentInfoPtr content = chosenContent;
    pauseVideo();
    timelineLayer_ = layer;
    timelineContent_ = content;
    selectedLayer_ = layer;
    parts().timelineSelect(layer, content);
    parts().canvasSelect(layer);
    if (!layer) return;
    if (layer->mediaType == MediaType::bg) isAddPicker_ = false;
    showToolsFor(layer);
    double time = 0;
    if (content)
        time = layer->atTime + content->start + 0.5;
    else if (!layer->contents.isEmpty())
        time = layer->atTime + layer->contents.first()->start + 0.5;
    pauseVideo();
    seekPreview(time);
}

void EditController::timelineDeselected() {
    dropSelections();
}

void EditController::dropSelections() {
    selectedLayer_.reset();
    timelineLayer_.reset();
    timelineContent_.reset();
    parts().canvasDeselect();
    parts().timelineDropSelection();
}

// --- selection ---

void EditController::canvasSelectionChanged(const BaseInfoPtr& layer) {
    selectedLayer_ = layer;
}

void EditController::layoutSelection() {
    parts().layoutSelection();
    refreshPreview();
}

void EditController::addBackgroundItem() {
    isAddPicker_ = true;
    parts().showBackgroundPanel(true, 120);
}

void EditController::timelineScrolled(double seconds) {
    // The strip stays where the user put it.
    moveTime(seconds);
}

}  // namespace lumvik
