#pragma once
// One album as the picker shows it: the album, its fetched assets, whether the grid starts with a
// camera cell, the grid's last scroll offset, title and identifier, and, when date grouping is
// on, its assets in dated sections. Index rules map grid positions to assets, counting the camera
// cell. A value type: made on the album worker, read on the GUI thread.

#include <QPointF>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "lumvik/picker/PHFetchedResultGroupedBy.h"
#include "lumvik/picker/VXPHAsset.h"
#include "platform/photos/AssetCollection.h"
#include "platform/photos/FetchResult.h"

namespace lumvik {

struct IndexPath {
    int section = 0;
    int item = 0;
    friend bool operator==(const IndexPath&, const IndexPath&) = default;
    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

struct DateSection {
    QString title;  // the formatted date: the section's key
    std::vector<VXPHAsset> assets;
};

struct VXAssetsCollection {
    platform::photos::AssetCollectionPtr phAssetCollection;
    std::optional<platform::photos::FetchResult<platform::photos::Asset>> fetchResult;
    bool useCameraButton = false;
    QPointF recentPosition;
    QString title;
    QString localIdentifier;
    std::optional<std::vector<DateSection>> sections;

    VXAssetsCollection() = default;
    explicit VXAssetsCollection(platform::photos::AssetCollectionPtr collection);

    // The asset at index, counting the camera cell first when there is one; none outside.
    platform::photos::AssetPtr getPHAsset(int index) const;
    std::optional<VXPHAsset> getVXAsset(IndexPath indexPath) const;
    int sectionCount() const;
    int itemCount(int section) const;

    // The assets with a creation date, by formatted date; each list keeps the fetch order.
    std::map<QString, std::vector<VXPHAsset>> groupAssetsByDate(
        const PHFetchedResultGroupedBy& grouping) const;
    // The same groups, keys in descending text order (newest first for the built-in formats).
    std::vector<DateSection> dateSections(const PHFetchedResultGroupedBy& grouping) const;
    // Replaces sections with the date sections, after a "camera" section when the album has one.
    void reloadSections(const PHFetchedResultGroupedBy& grouping);
};

}  // namespace lumvik

template <>
struct std::hash<lumvik::IndexPath> {
    size_t operator()(const lumvik::IndexPath& p) const noexcept {
        return std::hash<long long>()((static_cast<long long>(p.section) << 32) ^ unsigned(p.item));
    }
};
