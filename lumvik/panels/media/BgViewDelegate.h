#pragma once
// What the background panel reports to the editor. GUI thread.

#include <QString>

#include "lumvik/model/ContentInfo.h"

namespace lumvik {

class BgViewDelegate {
  public:
    virtual ~BgViewDelegate() = default;
    // A shipped background: isAdd appends it after the last one, else it replaces the content of
    // the background selected on the timeline.
    virtual void backgroundChosen(ContentType kind, const QString& fileName, bool isAdd) = 0;
    // The "add" item: the editor opens its photo picker for a background.
    virtual void addBackgroundFromLibrary() = 0;
};

}  // namespace lumvik
