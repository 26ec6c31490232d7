#pragma once
// What the layer list asks of the editor: delete a layer, jump to it, or move it in the stacking
// order (positions in the project's bottom-first layerList). GUI thread.

#include "lumvik/model/BaseInfo.h"

namespace lumvik {

class LayerDelegate {
  public:
    virtual ~LayerDelegate() = default;
    virtual void deleteLayer(const BaseInfoPtr& layer) = 0;
    virtual void jumpToLayer(const BaseInfoPtr& layer) = 0;
    virtual void layerMoved(int from, int to) = 0;
};

}  // namespace lumvik
