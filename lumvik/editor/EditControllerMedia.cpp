// The editor's answers to the media panels: stickers, sticker animations, backgrounds, the music
// trim and the layer duration panel.

#include <QDebug>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "lumvik/editor/EditController.h"
#include "lumvik/editor/Throttle.h"
#include "lumvik/editor/imports/ImportRules.h"
#include "lumvik/editor/tools/ToolTable.h"

namespace lumvik {

void EditController::stickerChosen(const MediaInfoPtr& sticker) {
    if (!sticker) return;
    // After the caller's event: the sticker screen closes first.
    QPointer<EditController> self(this);
    services_.scheduler->post([self, sticker] {
        if (self && self->leaving_ != Leaving::left) self->addSticker(sticker);
    });
}

void EditController::addSticker(const MediaInfoPtr& sticker) {
    recordPendingStep();
    pauseVideo();
    {
        std::lock_guard lock(project_->mutex());
        // A playhead past the end (a seek beyond it) would give a negative length.
        const ImportSpan span =
            importSpan(backgroundsLength(*project_), seekTime_, kAddedLayerLength);
        sticker->atTime = span.atTime;
        sticker->duration = span.duration;
        if (!sticker->contents.isEmpty()) sticker->contents.first()->mute = true;
        // The picker's object stays the picker's: the project gets a copy.
        project_->overlayArray.append(MediaInfo::initWithDictionary(sticker->toDictionary()));
        project_->rebuildLayerList();
    }
    parts().reloadTimeline();
    rebuildPlayer();
    saveProjectList();
    commitHistory();
}

void EditController::applyStickerAnimation(const MediaInfoPtr& templateLayer) {
    const BaseInfoPtr layer = selectedLayer_;
    // Other layers keep their own kind and filter: the animations are made for stickers drawn
    // on black, and would key away a photo's dark parts.
    if (!layer || !templateLayer || !takesStickerAnimation(*layer)) return;
    recordPendingStep();
    {
        std::lock_guard lock(project_->mutex());
        layer->mediaType = templateLayer->mediaType;
        layer->transInfo->fromDictionary(templateLayer->transInfo->toDictionary());
        layer->filterInfo =
            FilterInfo::initWithDictionary(templateLayer->filterInfo->toDictionary());
        layer->filterGroup.fromDictionaries(templateLayer->filterGroup.toDictionaries());
        layer->updateMaskAspectSize();
    }
    rebuildPlayer();
    saveProjectList();
    commitHistory();
}

void EditController::animationSpeedChanged(double seconds) {
    const BaseInfoPtr layer = selectedLayer_;
    bool changed = false;
    if (layer) {
        std::lock_guard lock(project_->mutex());
        if (layer->mediaType == MediaType::overlay || layer->mediaType == MediaType::mask) {
            layer->transInfo->duration = seconds;
            changed = true;
        } else if (layer->mediaType == MediaType::sticker &&
                   !layer->filterGroup.baseArray.isEmpty()) {
            layer->filterInfo->duration = seconds;
            layer->filterGroup.baseArray.first()->duration = seconds;
            changed = true;
        }
    }
    if (changed) refreshPreview();
    // A slider sends many values a second: the list is written at most every 200 ms, and at
    // the release.
    if (!speedSave_) speedSave_ = std::make_shared<Throttle>(services_.scheduler, 0.2);
    QPointer<EditController> self(this);
    speedSave_->request([self] {
        if (self) self->saveProjectList();
    });
}

void EditController::animationSpeedEnded() {
    if (speedSave_) speedSave_->flush();
    commitHistory();
}

void EditController::backgroundChosen(ContentType kind, const QString& fileName, bool isAdd) {
    recordPendingStep();
    if (isAdd) {
        {
            std::lock_guard lock(project_->mutex());
            project_->appendBackground(kind, fileName);
        }
        rebuildPlayer();
        parts().reloadTimeline();
        showPanel(PanelRequest{});
    } else if (timelineLayer_ && timelineLayer_->mediaType == MediaType::bg) {
        {
            std::lock_guard lock(project_->mutex());
            // The first content, whichever is selected. The old file stays until the history's
            // clean-up: undo can still bring it back.
            if (timelineLayer_->contents.isEmpty()) timelineLayer_->addContent(kind, fileName);
            timelineLayer_->contents.first()->replaceFile(kind, fileName);
        }
        rebuildPlayer();
        parts().reloadTimeline();
    }
    saveProjectList();
    commitHistory();
}

void EditController::addBackgroundFromLibrary() {
    pickType_ = ToolType::bg;
    parts().openPhotoPicker(ToolType::bg);
}

void EditController::musicTrimChanged(double trimStart) {
    if (!timelineLayer_ || timelineLayer_->mediaType != MediaType::music) return;
    auto* music = dynamic_cast<MusicInfo*>(timelineLayer_.get());
    if (!music) return;
    {
        std::lock_guard lock(project_->mutex());
        music->trimStart = std::isfinite(trimStart) ? std::max(0.0, trimStart) : 0;
    }
    rebuildPlayer();
    // The strip reports once per release (or wheel pause): that is the step. A release where
    // it was taken records none.
    commitHistory();
}

void EditController::layerPinSelected(const BaseInfoPtr& chosen) {
    const BaseInfoPtr layer = chosen;  // the pin's row may be rebuilt by the selection
    canvasSelectionChanged(layer);
    if (layer)
        parts().canvasSelect(layer);
    else
        parts().canvasDeselect();
}

void EditController::layerTimingChanged() {
    rebuildPlayer();
    commitHistory();
}

void EditController::pinRootSelected(const BaseInfoPtr& chosen) {
    const BaseInfoPtr layer = chosen;  // the pin's row may be rebuilt by the selection
    if (!layer) return;
    selectLayer(layer);
    timelineItemSelected(layer, nullptr);
}

void EditController::saveProjectList() {
    if (!services_.store) return;
    listWritten_ = true;
    services_.store->save(project_, [](bool written, const QString& error) {
        if (!written) qInfo().noquote() << "Editor: the project list was not written:" << error;
    });
}

}  // namespace lumvik
