#include "platform/photos/FetchOptions.h"

#include <algorithm>

namespace platform::photos {

void mergePredicate(FetchOptions& options, const Predicate& predicate) {
    options.predicate =
        options.predicate ? Predicate::both(*options.predicate, predicate) : predicate;
}

namespace {

// -1, 0 or 1 comparing a and b by key.
int compareByKey(const Asset& a, const Asset& b, const QString& key) {
    const auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (key == QLatin1String("creationDate"))
        return order(a.creationDate.toMSecsSinceEpoch(), b.creationDate.toMSecsSinceEpoch());
    if (key == QLatin1String("modificationDate"))
        return order(a.modificationDate.toMSecsSinceEpoch(),
                     b.modificationDate.toMSecsSinceEpoch());
    if (key == QLatin1String("duration")) return order(a.duration, b.duration);
    if (key == QLatin1String("pixelWidth")) return order(a.pixelWidth, b.pixelWidth);
    if (key == QLatin1String("pixelHeight")) return order(a.pixelHeight, b.pixelHeight);
    if (key == QLatin1String("filename"))
        return a.originalFilename().compare(b.originalFilename(), Qt::CaseInsensitive);
    return 0;
}

}  // namespace

std::vector<AssetPtr> applyFetchOptions(std::vector<AssetPtr> assets, const FetchOptions& options) {
    if (!options.includeHiddenAssets || options.predicate) {
        std::erase_if(assets, [&](const AssetPtr& asset) {
            if (!options.includeHiddenAssets && asset->isHidden) return true;
            return options.predicate && !options.predicate->evaluate(*asset);
        });
    }
    if (!options.sortDescriptors.empty()) {
        std::stable_sort(assets.begin(), assets.end(), [&](const AssetPtr& a, const AssetPtr& b) {
            for (const SortDescriptor& sort : options.sortDescriptors) {
                const int c = compareByKey(*a, *b, sort.key);
                if (c != 0) return sort.ascending ? c < 0 : c > 0;
            }
            return a->localIdentifier < b->localIdentifier;
        });
    }
    if (options.fetchLimit > 0 && int(assets.size()) > options.fetchLimit)
        assets.resize(options.fetchLimit);
    return assets;
}

}  // namespace platform::photos
