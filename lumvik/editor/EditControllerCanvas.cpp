// What the canvas overlay asks of the editor beyond the shared selection calls.

#include "lumvik/editor/EditController.h"

namespace lumvik {

void EditController::canvasShowTool(ToolType tool) {
    showTool(tool);
}

void EditController::canvasDropTimelineSelection() {
    timelineLayer_.reset();
    timelineContent_.reset();
    parts().timelineDropSelection();
}

void EditController::canvasWordsChanged() {
    // A text's cell shows its words, taken when the timeline is loaded.
    parts().reloadTimeline();
}

void EditController::beginTextEditing(const BaseInfoPtr& chosen) {
    const BaseInfoPtr layer = chosen;  // each part may replace what the caller's pointer is in
    parts().canvasBeginTextEditing(layer);
}

}  // namespace lumvik
