/*
 * Repeats each call on the stored parts, one after another and with the same arguments, so a part
 * runs only once those before it have returned. A part that does not override a call takes it with
 * the empty body from EditorParts, and an empty list makes every call do nothing. The loops walk
 * the vector itself, so no part may cause an add while a call is under way.
 */
#include "lumvik/editor/EditorPartsList.h"

namespace lumvik {

// Null is dropped here, which lets the loops below call each part unchecked. A part added twice
// would get every call twice.
void EditorPartsList::add(std::shared_ptr<EditorParts> part) {
    if (part) parts_.push_back(std::move(part));
}

void EditorPartsList::attachProject(const ProjectPtr& project) {
    for (const auto& part : parts_) part->attachProject(project);
}
void EditorPartsList::showTool(ToolType tool) {
    for (const auto& part : parts_) part->showTool(tool);
}
void EditorPartsList::reloadTimeline() {
    for (const auto& part : parts_) part->reloadTimeline();
}
void EditorPartsList::timelineSelect(const BaseInfoPtr& layer, const ContentInfoPtr& content) {
    for (const auto& part : parts_) part->timelineSelect(layer, content);
}
void EditorPartsList::timelineDropSelection() {
    for (const auto& part : parts_) part->timelineDropSelection();
}
void EditorPartsList::timelineScrollTo(double offsetX) {
    for (const auto& part : parts_) part->timelineScrollTo(offsetX);
}
void EditorPartsList::canvasSelect(const BaseInfoPtr& layer) {
    for (const auto& part : parts_) part->canvasSelect(layer);
}
void EditorPartsList::canvasDeselect() {
    for (const auto& part : parts_) part->canvasDeselect();
}
void EditorPartsList::layoutSelection() {
    for (const auto& part : parts_) part->layoutSelection();
}
void EditorPartsList::canvasBeginTextEditing(const BaseInfoPtr& layer) {
    for (const auto& part : parts_) part->canvasBeginTextEditing(layer);
}
void EditorPartsList::showBackgroundPanel(bool isAdd, double height) {
    for (const auto& part : parts_) part->showBackgroundPanel(isAdd, height);
}
void EditorPartsList::openPhotoPicker(ToolType pickType) {
    for (const auto& part : parts_) part->openPhotoPicker(pickType);
}
void EditorPartsList::reloadFonts() {
    for (const auto& part : parts_) part->reloadFonts();
}

void EditorPartsList::showPanel(const PanelRequest& request) {
    for (const auto& part : parts_) part->showPanel(request);
}

}  // namespace lumvik
