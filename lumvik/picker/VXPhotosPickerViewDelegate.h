#pragma once
// What the picker tells its owner: the hand-off of the selection on Done, Cancel, the veto on a
// new selection and each new selection. Every requirement has a default, so an owner implements
// only what it needs. Called on the GUI thread.

#include <vector>

#include "lumvik/picker/VXPHAsset.h"

namespace lumvik {

class VXPhotosPickerViewDelegate {
  public:
    virtual ~VXPhotosPickerViewDelegate() = default;
    virtual void finishWithPHAssets(const std::vector<platform::photos::AssetPtr>&) {}
    virtual void finishWithVXPHAssets(const std::vector<VXPHAsset>&) {}
    virtual void didDismiss() {}
    virtual void didCancel() {}
    virtual bool canSelectAsset(const platform::photos::AssetPtr&) { return true; }
    virtual void didExceedMaximumNumberOfSelection() {}
    virtual void handleNoAlbumPermissions() {}
    virtual void handleNoCameraPermissions() {}
    virtual void didSelectAsset(const VXPHAsset&) {}
};

}  // namespace lumvik
