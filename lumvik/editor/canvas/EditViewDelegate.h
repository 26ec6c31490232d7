#pragma once
// What the canvas overlay asks of the editor screen: its time, playback, the tool bar, the text
// panel, redraws, undo snapshots, deletion and the selection shared with the timeline. The editor
// implements it (ControllerCanvasDelegate over EditController); tests give a recording fake. GUI
// thread.

#include "lumvik/editor/ToolType.h"
#include "lumvik/model/BaseInfo.h"

namespace lumvik {

class EditViewDelegate {
  public:
    virtual ~EditViewDelegate() = default;
    // The editor's current time in seconds: what the preview shows.
    virtual double seekTime() const = 0;
    virtual void pauseVideo() = 0;
    virtual bool isPlaying() const = 0;
    virtual void showTool(ToolType tool) = 0;
    // The text panel, height points high; closePanel closes whichever panel is open.
    virtual void showTextPanel(double height) = 0;
    virtual void closePanel() = 0;
    // After a change of structure or timing.
    virtual void rebuildPlayer() = 0;
    // A text's words changed by typing in place: the timeline shows them.
    virtual void wordsChanged() {}
    // After a change of appearance.
    virtual void refreshPreview() = 0;
    virtual void commitHistory() = 0;
    virtual void deleteLayer(const BaseInfoPtr& layer) = 0;
    // Selects the layer on the timeline and the canvas and shows its tools.
    virtual void selectLayer(const BaseInfoPtr& layer) = 0;
    // The timeline drops its selection (a tap on an empty place of the canvas).
    virtual void dropTimelineSelection() = 0;
    // The canvas's selection changed: the layer the panels act on (none when cleared).
    virtual void selectionChanged(const BaseInfoPtr& layer) = 0;
};

}  // namespace lumvik
