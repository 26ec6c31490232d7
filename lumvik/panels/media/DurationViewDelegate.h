#pragma once
// What the layer duration panel and the pin fan-out report to the editor. GUI thread.

#include "lumvik/model/BaseInfo.h"

namespace lumvik {

class DurationViewDelegate {
  public:
    virtual ~DurationViewDelegate() = default;
    // A handle was released: the selected layer's start and length have been written.
    virtual void layerTimingChanged() = 0;
    // A pin was tapped: select its layer on the canvas.
    virtual void layerPinSelected(const BaseInfoPtr& layer) = 0;
};

class PinRootViewDelegate {
  public:
    virtual ~PinRootViewDelegate() = default;
    // A lone pin was tapped: select its layer on the timeline and the canvas.
    virtual void pinRootSelected(const BaseInfoPtr& layer) = 0;
};

}  // namespace lumvik
