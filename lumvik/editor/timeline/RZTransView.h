#pragma once
// A transition button between two items of the timeline. Nothing makes one yet: the timeline only
// empties its list of them on every reload and ignores their event. GUI thread.

#include <QRectF>
#include <functional>

#include "lumvik/model/MediaInfo.h"

namespace lumvik {

class RZTransView {
  public:
    MediaInfoPtr mediaInfo;
    QRectF frame;
    // Told the button's layer when it is pressed.
    std::function<void(const MediaInfoPtr&)> transTapped;

    // A press: nothing without a layer.
    void click() const {
        if (mediaInfo && transTapped) transTapped(mediaInfo);
    }
};

}  // namespace lumvik
