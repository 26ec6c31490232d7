/*
 * Keeps the chosen assets in the order they were picked, numbered from 1, and hands them over when
 * picking ends. toggle removes an asset already chosen, or appends it once the limit and the veto
 * let it through. Removals renumber the rest, so the orders stay without gaps.
 */
#include "lumvik/picker/PickerSelection.h"

#include <algorithm>

namespace lumvik {

using platform::photos::AssetPtr;

std::optional<int> PickerSelection::orderOf(const AssetPtr& asset) const {
    for (const VXPHAsset& entry : selected_)
        if (platform::photos::sameAsset(entry.phAsset, asset)) return entry.selectedOrder;
    return std::nullopt;
}

void PickerSelection::renumber() {
    for (size_t i = 0; i < selected_.size(); ++i) selected_[i].selectedOrder = int(i) + 1;
}

PickerSelection::Toggle PickerSelection::toggle(const VXPHAsset& asset) {
    if (!asset.phAsset) return Toggle::ignored;
    // Looked up before the limit check, so a chosen asset can still be deselected when the
    // selection is full.
    const auto found =
        std::find_if(selected_.begin(), selected_.end(), [&](const VXPHAsset& entry) {
            return platform::photos::sameAsset(entry.phAsset, asset.phAsset);
        });
    if (found != selected_.end()) {
        selected_.erase(found);
        renumber();
        return Toggle::deselected;
    }
    if (maxCheck()) return Toggle::refused;
    // canSelectAsset, when set, decides alone; the delegate's veto is asked only without it.
    const bool allowed = canSelectAsset
                             ? canSelectAsset(asset.phAsset)
                             : (delegate ? delegate->canSelectAsset(asset.phAsset) : true);
    if (!allowed) return Toggle::refused;
    VXPHAsset entry = asset;
    entry.selectedOrder = int(selected_.size()) + 1;
    selected_.push_back(entry);
    if (delegate) delegate->didSelectAsset(entry);
    return Toggle::selected;
}

bool PickerSelection::maxCheck() {
    deselectForSingleSelectedMode();
    // Counted after the single-mode clearing: with a limit of 1 and one asset chosen, single mode
    // passes with 0, while otherwise 1 >= 1 refuses.
    const bool reached = maxSelectedAssets && int(selected_.size()) >= *maxSelectedAssets;
    if (reached && limitReached) limitReached();
    return reached;
}

void PickerSelection::deselectForSingleSelectedMode() {
    if (!singleSelectedMode || selected_.empty() || !selected_.front().phAsset) return;
    const AssetPtr previous = selected_.front().phAsset;
    // Cleared before reloadCell, so that orderOf no longer finds the asset when its cell is
    // redrawn.
    selected_.clear();
    if (reloadCell) reloadCell(previous);
}

bool PickerSelection::keepOnly(
    const platform::photos::FetchResult<platform::photos::Asset>& result) {
    const size_t before = selected_.size();
    // Entries without a library asset go too. If the second of three disappears, the third becomes
    // 2 and the result is true, which makes applyLibraryChange reload the whole grid.
    std::erase_if(selected_, [&](const VXPHAsset& entry) {
        return !entry.phAsset || !result.contains(entry.phAsset);
    });
    renumber();
    return selected_.size() != before;
}

void PickerSelection::appendFromCamera(const VXPHAsset& asset) {
    VXPHAsset entry = asset;
    entry.isSelectedFromCamera = true;
    entry.selectedOrder = int(selected_.size()) + 1;
    selected_.push_back(entry);
}

std::vector<AssetPtr> PickerSelection::libraryAssets() const {
    std::vector<AssetPtr> assets;
    for (const VXPHAsset& entry : selected_)
        if (entry.phAsset) assets.push_back(entry.phAsset);
    return assets;
}

void PickerSelection::done() {
    if (delegate) {
        // This list leaves out entries without a library asset, so it can be shorter than
        // selected_.
        delegate->finishWithPHAssets(libraryAssets());
        delegate->finishWithVXPHAssets(selected_);
    }
    if (completionWithVXPHAssets) completionWithVXPHAssets(selected_);
    if (completionWithPHAssets) completionWithPHAssets(libraryAssets());
}

void PickerSelection::cancel() {
    if (delegate) delegate->didCancel();
    if (didCancel) didCancel();
}

}  // namespace lumvik
