#pragma once
// The picker's selection: an ordered list whose entries carry their 1-based order. A tap selects
// or deselects; single-selection mode replaces, a limit blocks, a veto (the closure before the
// delegate) refuses; each new selection is reported at once. Done and Cancel hand the selection
// over. GUI thread; no display needed: the grid is told which cells to redraw through callbacks.

#include <functional>
#include <optional>
#include <vector>

#include "lumvik/picker/VXPHAsset.h"
#include "lumvik/picker/VXPhotosPickerViewDelegate.h"
#include "platform/photos/FetchResult.h"

namespace lumvik {

class PickerSelection {
  public:
    enum class Toggle { ignored, selected, deselected, refused };

    bool singleSelectedMode = false;
    std::optional<int> maxSelectedAssets;
    VXPhotosPickerViewDelegate* delegate = nullptr;  // not owned
    std::function<bool(const platform::photos::AssetPtr&)> canSelectAsset;
    std::function<void(const std::vector<platform::photos::AssetPtr>&)> completionWithPHAssets;
    std::function<void(const std::vector<VXPHAsset>&)> completionWithVXPHAssets;
    std::function<void()> didCancel;
    // The grid redraws the cell of an asset that left the selection without a tap on it.
    std::function<void(const platform::photos::AssetPtr&)> reloadCell;
    // Told when the limit blocks a new selection (the picker dialog reports it; the embedded
    // picker leaves it empty).
    std::function<void()> limitReached;

    const std::vector<VXPHAsset>& selectedAssets() const { return selected_; }
    // The 1-based order of the asset in the selection; none when not selected.
    std::optional<int> orderOf(const platform::photos::AssetPtr& asset) const;

    // A tap on the asset: deselects it when selected, else selects it if allowed.
    Toggle toggle(const VXPHAsset& asset);
    // True when the limit blocks a new selection (single-selection mode clears first).
    bool maxCheck();
    void deselectForSingleSelectedMode();
    // After a library change: keeps only entries still in result, renumbered; true when some
    // entry was dropped.
    bool keepOnly(const platform::photos::FetchResult<platform::photos::Asset>& result);
    // An asset captured by the camera and selected at once.
    void appendFromCamera(const VXPHAsset& asset);

    // Done: the selection to the delegate and then to the closures; the selection stays.
    void done();
    // Cancel: the delegate, then the closure; the selection stays.
    void cancel();

  private:
    std::vector<platform::photos::AssetPtr> libraryAssets() const;
    void renumber();
    std::vector<VXPHAsset> selected_;
};

}  // namespace lumvik
