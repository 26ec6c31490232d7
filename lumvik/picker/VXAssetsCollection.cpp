/*
 * Maps grid positions to assets in two layouts: a flat one read from the fetch result, and a dated
 * one read from sections once reloadSections has filled it. reloadSections takes its groups from
 * dateSections, which reverses the sorted map made by groupAssetsByDate. The camera cell, when
 * there is one, is the first item of the first section in both layouts. The sections are a
 * snapshot, so a changed fetch result shows in them only after another reloadSections; getPHAsset
 * reads the flat layout in either case.
 */
#include "lumvik/picker/VXAssetsCollection.h"

#include <algorithm>

namespace lumvik {

using platform::photos::AssetPtr;

VXAssetsCollection::VXAssetsCollection(platform::photos::AssetCollectionPtr collection)
    : phAssetCollection(std::move(collection)) {
    if (phAssetCollection) {
        title = phAssetCollection->localizedTitle;
        localIdentifier = phAssetCollection->localIdentifier;
    }
}

AssetPtr VXAssetsCollection::getPHAsset(int index) const {
    // With a camera cell and three assets, index 0 gives null, 1 to 3 give the assets 0 to 2, and
    // 4 is past the end and gives null.
    if (useCameraButton) {
        if (index == 0) return nullptr;
        --index;
    }
    if (!fetchResult || index >= fetchResult->count()) return nullptr;
    return fetchResult->objectAt(std::max(index, 0));
}

std::optional<VXPHAsset> VXAssetsCollection::getVXAsset(IndexPath indexPath) const {
    if (useCameraButton && indexPath.section == 0 && indexPath.item == 0) return std::nullopt;
    if (sections) {
        // Only the first section can hold the camera cell, so in later sections the item number is
        // the row as it stands.
        const int row = indexPath.item - (useCameraButton && indexPath.section == 0 ? 1 : 0);
        if (indexPath.section < 0 || indexPath.section >= int(sections->size()) || row < 0)
            return std::nullopt;
        const auto& assets = (*sections)[indexPath.section].assets;
        if (row >= int(assets.size())) return std::nullopt;
        return assets[row];
    }
    const int index = indexPath.item - (useCameraButton ? 1 : 0);
    if (!fetchResult || index >= fetchResult->count()) return std::nullopt;
    return VXPHAsset(fetchResult->objectAt(std::max(index, 0)));
}

int VXAssetsCollection::sectionCount() const {
    return sections ? int(sections->size()) : 1;
}

// The camera section already holds a placeholder asset and so counts as one item by itself; the
// flat layout has no placeholder and adds the camera cell to the count.
int VXAssetsCollection::itemCount(int section) const {
    if (sections && section >= 0 && section < int(sections->size()))
        return int((*sections)[section].assets.size());
    return (fetchResult ? fetchResult->count() : 0) + (useCameraButton ? 1 : 0);
}

std::map<QString, std::vector<VXPHAsset>> VXAssetsCollection::groupAssetsByDate(
    const PHFetchedResultGroupedBy& grouping) const {
    std::map<QString, std::vector<VXPHAsset>> groups;
    if (!fetchResult) return groups;
    const IcuDateFormatter formatter(grouping.dateFormat());
    for (const AssetPtr& asset : fetchResult->objects()) {
        // Assets without a valid date join no group, so the dated layout can show fewer assets
        // than the flat one.
        if (!asset->creationDate.isValid()) continue;
        groups[formatter.format(asset->creationDate)].push_back(VXPHAsset(asset));
    }
    return groups;
}

std::vector<DateSection> VXAssetsCollection::dateSections(
    const PHFetchedResultGroupedBy& grouping) const {
    std::vector<DateSection> result;
    auto groups = groupAssetsByDate(grouping);
    // The map sorts its keys as text, so walking it backwards puts "2024-03" before "2024-01". The
    // asset lists are moved out, as the map is local.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)  // keys in descending order
        result.push_back(DateSection{it->first, std::move(it->second)});
    return result;
}

void VXAssetsCollection::reloadSections(const PHFetchedResultGroupedBy& grouping) {
    std::vector<DateSection> built;
    // The camera section must come first, because getVXAsset looks for the camera cell in section
    // 0.
    if (useCameraButton) built.push_back(DateSection{QStringLiteral("camera"), {VXPHAsset()}});
    for (DateSection& section : dateSections(grouping)) built.push_back(std::move(section));
    sections = std::move(built);
}

}  // namespace lumvik
