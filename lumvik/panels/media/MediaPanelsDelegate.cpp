/*
 * Passes the media panels' reports on to the editor controller with their arguments unchanged.
 * Each call tests the weak pointer first, so a report that comes after the controller has gone is
 * dropped.
 */
#include "lumvik/panels/media/MediaPanelsDelegate.h"

namespace lumvik {

// The controller is the parent as well as the target, so it deletes this object; do not give it a
// second owner.
MediaPanelsDelegate::MediaPanelsDelegate(EditController& editor)
    : QObject(&editor), editor_(&editor) {}

void MediaPanelsDelegate::stickerChosen(const MediaInfoPtr& sticker) {
    if (editor_) editor_->stickerChosen(sticker);
}

void MediaPanelsDelegate::applyStickerAnimation(const MediaInfoPtr& templateLayer) {
    if (editor_) editor_->applyStickerAnimation(templateLayer);
}

void MediaPanelsDelegate::animationSpeedChanged(double seconds) {
    if (editor_) editor_->animationSpeedChanged(seconds);
}

void MediaPanelsDelegate::animationSpeedEnded() {
    if (editor_) editor_->animationSpeedEnded();
}

void MediaPanelsDelegate::backgroundChosen(ContentType kind, const QString& fileName, bool isAdd) {
    if (editor_) editor_->backgroundChosen(kind, fileName, isAdd);
}

void MediaPanelsDelegate::addBackgroundFromLibrary() {
    if (editor_) editor_->addBackgroundFromLibrary();
}

void MediaPanelsDelegate::musicTrimChanged(double trimStart) {
    if (editor_) editor_->musicTrimChanged(trimStart);
}

void MediaPanelsDelegate::layerTimingChanged() {
    if (editor_) editor_->layerTimingChanged();
}

void MediaPanelsDelegate::layerPinSelected(const BaseInfoPtr& layer) {
    if (editor_) editor_->layerPinSelected(layer);
}

// Goes to the timeline's selection handler rather than to one of its own name, with null as the
// second argument. A null layer is dropped here.
void MediaPanelsDelegate::pinRootSelected(const BaseInfoPtr& layer) {
    if (editor_ && layer) editor_->timelineItemSelected(layer, nullptr);
}

}  // namespace lumvik
