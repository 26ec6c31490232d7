/*
 * Turns a list of assets into the list a fetch gives back: hidden assets and those failing the
 * predicate are dropped, the rest are sorted, and the limit cuts last, so it keeps the front of
 * the sorted order. Sorting compares keys gathered once into Keyed entries. mergePredicate narrows
 * the options beforehand.
 */
#include "platform/photos/FetchOptions.h"

#include <algorithm>

namespace platform::photos {

void mergePredicate(FetchOptions& options, const Predicate& predicate) {
    options.predicate =
        options.predicate ? Predicate::both(*options.predicate, predicate) : predicate;
}

namespace {

// A sort key read once per asset, so sorting compares plain numbers (dates are costly to read).
double numericKey(const Asset& a, const QString& key) {
    if (key == QLatin1String("creationDate")) return double(a.creationMs());
    if (key == QLatin1String("modificationDate")) return double(a.modificationMs());
    if (key == QLatin1String("duration")) return a.duration;
    if (key == QLatin1String("pixelWidth")) return a.pixelWidth;
    if (key == QLatin1String("pixelHeight")) return a.pixelHeight;
    // "filename" and unknown keys land here: an unknown key ties all assets, so the next
    // descriptor decides.
    return 0;
}

struct Keyed {
    AssetPtr asset;
    // Holds a 0 for "filename" too, so that index i matches descriptor i.
    std::vector<double> numbers;  // one per sort descriptor
    QString filename;             // for the "filename" key
};

}  // namespace

std::vector<AssetPtr> applyFetchOptions(std::vector<AssetPtr> assets, const FetchOptions& options) {
    if (!options.includeHiddenAssets || options.predicate) {
        std::erase_if(assets, [&](const AssetPtr& asset) {
            if (!options.includeHiddenAssets && asset->isHidden) return true;
            return options.predicate && !options.predicate->evaluate(*asset);
        });
    }
    const auto& sorts = options.sortDescriptors;
    if (!sorts.empty()) {
        const bool byName = std::any_of(sorts.begin(), sorts.end(), [](const SortDescriptor& s) {
            return s.key == QLatin1String("filename");
        });
        std::vector<Keyed> keyed;
        keyed.reserve(assets.size());
        for (AssetPtr& asset : assets) {
            // The pointer leaves assets here and is read through k until the loop after the sort
            // puts it back.
            Keyed k{std::move(asset), {}, {}};
            for (const SortDescriptor& sort : sorts)
                k.numbers.push_back(numericKey(*k.asset, sort.key));
            if (byName) k.filename = k.asset->originalFilename();
            keyed.push_back(std::move(k));
        }
        std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
            for (size_t i = 0; i < sorts.size(); ++i) {
                int c = 0;
                if (sorts[i].key == QLatin1String("filename"))
                    c = a.filename.compare(b.filename, Qt::CaseInsensitive);
                else
                    c = a.numbers[i] < b.numbers[i] ? -1 : (b.numbers[i] < a.numbers[i] ? 1 : 0);
                // Descending with durations 5 and 3 gives c = 1, so 5 comes first.
                if (c != 0) return sorts[i].ascending ? c < 0 : c > 0;
            }
            // Ties go by ascending identifier, even under descending descriptors.
            return a.asset->localIdentifier < b.asset->localIdentifier;
        });
        for (size_t i = 0; i < keyed.size(); ++i) assets[i] = std::move(keyed[i].asset);
    }
    // A limit of 0 or less cuts nothing, and the size check keeps resize from padding a shorter
    // list.
    if (options.fetchLimit > 0 && int(assets.size()) > options.fetchLimit)
        assets.resize(options.fetchLimit);
    return assets;
}

}  // namespace platform::photos
