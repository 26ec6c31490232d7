#pragma once
// What a library change did to one fetch result: the result before and after, and the indexes
// removed (in the result before), inserted and changed (in the result after). Items that kept
// their identity but moved relative to each other make the details non-incremental: the owner
// reloads instead of animating. Any thread.

#include <QHash>
#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/photos/FetchResult.h"

namespace platform::photos {

template <typename T>
struct ChangeDetails {
    FetchResult<T> fetchResultBeforeChanges;
    FetchResult<T> fetchResultAfterChanges;
    bool hasIncrementalChanges = true;
    bool hasMoves = false;  // moves are never reported: they make the change non-incremental
    std::vector<int> removedIndexes;
    std::vector<int> insertedIndexes;
    std::vector<int> changedIndexes;

    std::vector<typename FetchResult<T>::Ptr> removedObjects() const {
        return pick(fetchResultBeforeChanges, removedIndexes);
    }
    std::vector<typename FetchResult<T>::Ptr> insertedObjects() const {
        return pick(fetchResultAfterChanges, insertedIndexes);
    }
    std::vector<typename FetchResult<T>::Ptr> changedObjects() const {
        return pick(fetchResultAfterChanges, changedIndexes);
    }

  private:
    static std::vector<typename FetchResult<T>::Ptr> pick(const FetchResult<T>& r,
                                                          const std::vector<int>& at) {
        std::vector<typename FetchResult<T>::Ptr> out;
        for (int i : at) out.push_back(r.objectAt(i));
        return out;
    }
};

// The details between two fetch results of the same fetch; none when nothing of it changed.
// sameContent(a, b) tells whether two versions of one object (same identifier) read the same.
// An object that did not change is the very same object in both results, so objects are matched
// by address first and only the rest (changed versions, removed and inserted ones) by identifier.
template <typename T, typename SameContent>
std::optional<ChangeDetails<T>> diffFetchResults(const FetchResult<T>& before,
                                                 const FetchResult<T>& after,
                                                 SameContent sameContent) {
    ChangeDetails<T> details;
    details.fetchResultBeforeChanges = before;
    details.fetchResultAfterChanges = after;
    const auto addresses = [](const FetchResult<T>& result) {
        QHash<const T*, int> at;
        at.reserve(result.count());
        for (int i = 0; i < result.count(); ++i) at.insert(result.objectAt(i).get(), i);
        return at;
    };
    const QHash<const T*, int> afterAt = addresses(after), beforeAt = addresses(before);
    // The identifiers of the objects the other result does not hold as they are.
    const auto others = [](const FetchResult<T>& result, const QHash<const T*, int>& elsewhere) {
        QHash<QString, int> at;
        for (int i = 0; i < result.count(); ++i)
            if (!elsewhere.contains(result.objectAt(i).get()))
                at.insert(result.objectAt(i)->localIdentifier, i);
        return at;
    };
    const QHash<QString, int> afterOthers = others(after, beforeAt),
                              beforeOthers = others(before, afterAt);

    std::vector<int> keptOrder;  // the after-indexes of kept objects, in before order
    keptOrder.reserve(before.count());
    for (int i = 0; i < before.count(); ++i) {
        const auto& object = before.objectAt(i);
        int found = afterAt.value(object.get(), -1);
        if (found < 0) found = afterOthers.value(object->localIdentifier, -1);
        if (found < 0)
            details.removedIndexes.push_back(i);
        else
            keptOrder.push_back(found);
    }
    for (int i = 0; i < after.count(); ++i) {
        const auto& object = after.objectAt(i);
        if (beforeAt.contains(object.get())) continue;
        const int found = beforeOthers.value(object->localIdentifier, -1);
        if (found < 0)
            details.insertedIndexes.push_back(i);
        else if (!sameContent(*before.objectAt(found), *object))
            details.changedIndexes.push_back(i);
    }
    details.hasIncrementalChanges = std::is_sorted(keptOrder.begin(), keptOrder.end());
    if (details.removedIndexes.empty() && details.insertedIndexes.empty() &&
        details.changedIndexes.empty() && details.hasIncrementalChanges)
        return std::nullopt;
    return details;
}

}  // namespace platform::photos
