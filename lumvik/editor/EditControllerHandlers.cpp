// The editor's answers to the simple panels (opacity, scale, volume, sticker colour and
// gradient, ratio), the text panel's close button, the template browser and the layer list.

#include <QDebug>
#include <mutex>

#include "lumvik/editor/EditController.h"
#include "lumvik/editor/Throttle.h"

namespace lumvik {

namespace {

// Also the reset value between the two kinds of sticker fill: a plain colour sets all three
// gradient colours to this, and a gradient sets the plain colour to it.
const QString black = QStringLiteral("#000000");

}  // namespace

// --- sticker, photo and video layers ---

void EditController::opacityChanged(float value) {
    const BaseInfoPtr layer = selectedLayer_;
    if (!layer) return;
    {
        // The lock covers only the write. Redrawing and recording come after the block, because
        // commitHistory takes the same mutex itself.
        std::lock_guard lock(project_->mutex());
        layer->opacity = value;
    }
    // Seeking is enough here, since the compositor reads the opacity from the layer at each frame;
    // the player isn't rebuilt.
    refreshPreview();
}

void EditController::stickerScaleChanged(float value) {
    const BaseInfoPtr layer = selectedLayer_;
    if (!layer || layer->mediaType != MediaType::sticker) return;
    {
        std::lock_guard lock(project_->mutex());
        layer->transInfo->scale = value;
    }
    layoutSelection();
}

void EditController::fontSizeChanged(double value) {
    // The cast gives null both for an empty selection and for a layer of another class, so one
    // test covers both.
    const auto text = std::dynamic_pointer_cast<TextInfo>(selectedLayer_);
    if (!text || text->mediaType != MediaType::text) return;
    {
        std::lock_guard lock(project_->mutex());
        text->setLineHeight(value);
    }
    layoutSelection();
}

void EditController::blurChanged(float) {}

// The change handlers only write values, so a whole drag becomes one undo step here. A drag that
// ends on its starting value adds none.
void EditController::opacityEnded() {
    commitHistory();
}

void EditController::volumeEnded() {
    commitHistory();
}

void EditController::sizeEnded() {
    commitHistory();
}

void EditController::stickerColorChosen(const QString& hex) {
    const BaseInfoPtr layer = selectedLayer_;
    if (!layer || layer->mediaType != MediaType::sticker) return;
    recordPendingStep();
    {
        std::lock_guard lock(project_->mutex());
        layer->applyGradientColors(black, black, black);
        layer->applyBgColor(hex);
    }
    refreshPreview();
    commitHistory();
}

void EditController::stickerGradientChosen(const GradientItem& item) {
    const BaseInfoPtr layer = selectedLayer_;
    recordPendingStep();
    if (layer && layer->mediaType == MediaType::sticker) {
        std::lock_guard lock(project_->mutex());
        layer->applyBgColor(black);
        layer->applyGradientColors(item.start, black, item.end);
    }
    refreshPreview();
    commitHistory();
}

// --- music and the project ---

void EditController::volumeChanged(float value) {
    const MusicInfoPtr music = timelineMusic();
    if (!music) return;
    {
        std::lock_guard lock(project_->mutex());
        music->volume = value;
    }
    // A slider gives many values a second; the composition is rebuilt at most every 200 ms and
    // always for the last one.
    if (!sliderRebuild_) sliderRebuild_ = std::make_shared<Throttle>(services_.scheduler, 0.2);
    // The throttle can run the request after this call has returned, when the editor may be gone;
    // the QPointer is null by then and the rebuild is skipped.
    QPointer<EditController> self(this);
    sliderRebuild_->request([self] {
        if (self) self->rebuildPlayer();
    });
}

void EditController::ratioChosen(int index) {
    recordPendingStep();
    pauseVideo();
    {
        std::lock_guard lock(project_->mutex());
        project_->ratioIndex = index;
    }
    rebuildPlayer();
    layoutSelection();
    commitHistory();
}

void EditController::applyTemplate(int category, int index) {
    const ProjectPtr chosen = toolCatalogue().templateProject(category, index);
    if (!chosen) return;
    recordPendingStep();
    {
        std::lock_guard lock(project_->mutex());
        // The open project stays the same object and takes in the template's media, so project_
        // itself is not replaced.
        project_->replaceMedia(*chosen);
    }
    rebuildPlayer();
    commitHistory();
}

void EditController::closeTextPanel() {
    showPanel(PanelRequest{});
    // The selection is held in three places: here, in the canvas and in the timeline. They are
    // cleared together so that none still points to a layer the others have let go.
    selectedLayer_.reset();
    parts().canvasDeselect();
    timelineLayer_.reset();
    timelineContent_.reset();
    parts().timelineDropSelection();
    showTool(ToolType::none);
}

// --- the layer list ---

void EditController::deleteLayer(const BaseInfoPtr& chosen) {
    // Held here: the list row or the canvas selection that names it goes with it.
    const BaseInfoPtr layer = chosen;
    if (!layer) return;
    // Must come before the removal, or earlier unrecorded edits would share its undo step.
    recordPendingStep();
    {
        std::lock_guard lock(project_->mutex());
        project_->removeLayer(layer);
    }
    showTool(ToolType::none);
    parts().reloadTimeline();
    timelineLayer_.reset();
    timelineContent_.reset();
    parts().timelineDropSelection();
    selectedLayer_.reset();
    parts().canvasDeselect();
    rebuildPlayer();
    saveProjectList();
    commitHistory();
}

void EditController::jumpToLayer(const BaseInfoPtr& chosen) {
    const BaseInfoPtr layer = chosen;  // the list's row may be rebuilt meanwhile
    if (!layer) return;
    seekPreview(layer->atTime);
    // The timeline goes 0.01 s past the layer's start, not onto its edge: for a layer at 3 s the
    // preview seeks to 3 s and the timeline scrolls to 3.01 s, turned into points.
    parts().timelineScrollTo((layer->atTime + 0.01) * timelinePointsPerSecond);
    selectLayer(layer);
}

void EditController::layerMoved(int from, int to) {
    recordPendingStep();
    {
        std::lock_guard lock(project_->mutex());
        const int count = int(project_->layerList.size());
        // Checked under the lock, so the count can't go stale before the move. With three layers,
        // 0 to 2 are accepted; an index of 3 or -1 leaves the order alone, and the guard unlocks
        // on return.
        if (from < 0 || to < 0 || from >= count || to >= count) return;
        project_->moveLayer(from, to);
    }
    rebuildPlayer();
    commitHistory();
}

}  // namespace lumvik
