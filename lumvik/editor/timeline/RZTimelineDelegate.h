#pragma once
// What the timeline asks of the editor: whether the preview plays, pausing it, rebuilding it after
// a timing change, recording that change for undo, and the user's choices on the strip (an item,
// nothing, the add button, a scrolled time). The editor's controller implements it; tests give a
// fake. Header only, with no widget, so the display-free controller can implement it. GUI thread.

#include "lumvik/model/BaseInfo.h"
#include "lumvik/model/ContentInfo.h"

namespace lumvik {

class RZTimelineDelegate {
  public:
    virtual ~RZTimelineDelegate() = default;

    // True while the preview plays.
    virtual bool isPlaying() const = 0;
    virtual void pauseVideo() = 0;
    // The project's times changed: the preview is built again from them.
    virtual void rebuildPlayer() = 0;
    // A retiming by the thumbs or a cell move has ended: one undo step for it.
    virtual void commitHistory() = 0;
    // An item (and, for media items, one of its contents) was chosen.
    virtual void timelineItemSelected(const BaseInfoPtr& layer, const ContentInfoPtr& content) = 0;
    // The strip was tapped where no item is.
    virtual void timelineDeselected() = 0;
    virtual void addBackgroundItem() = 0;
    // The user scrolled the strip (while the preview is paused) to seconds.
    virtual void timelineScrolled(double seconds) = 0;
};

}  // namespace lumvik
