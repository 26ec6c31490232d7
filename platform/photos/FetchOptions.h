#pragma once
// How a fetch sorts and filters: sort descriptors over asset keys ("creationDate",
// "modificationDate", "duration", "pixelWidth", "pixelHeight", "filename") and an optional
// predicate. A plain value: a copy is independent, so options kept in a configuration are never
// changed by the fetches made from them. Any thread.

#include <QString>
#include <optional>
#include <vector>

#include "platform/photos/Asset.h"
#include "platform/photos/Predicate.h"

namespace platform::photos {

struct SortDescriptor {
    QString key;
    bool ascending = true;
    friend bool operator==(const SortDescriptor&, const SortDescriptor&) = default;
};

struct FetchOptions {
    std::vector<SortDescriptor> sortDescriptors;
    std::optional<Predicate> predicate;
    int fetchLimit = 0;  // 0: no limit
    bool includeHiddenAssets = false;
};

// Sets the predicate when there is none, else ANDs it after the existing one.
void mergePredicate(FetchOptions& options, const Predicate& predicate);

// The assets that pass the options' predicate, sorted by its descriptors (ties in path order),
// cut to its limit. Without sort descriptors the order is the order given.
std::vector<AssetPtr> applyFetchOptions(std::vector<AssetPtr> assets, const FetchOptions& options);

}  // namespace platform::photos
