#pragma once
// The ordered outcome of a fetch: assets or collections. Immutable and cheap to copy (the list is
// shared). It remembers how it was fetched, so a library change can fetch it again and say what
// changed (ChangeDetails). Any thread.

#include <functional>
#include <memory>
#include <vector>

namespace platform::photos {

struct LibrarySnapshot;

template <typename T>
class FetchResult {
  public:
    using Ptr = std::shared_ptr<const T>;
    using Objects = std::vector<Ptr>;
    // Runs the same fetch on another snapshot of the library.
    using Query = std::function<Objects(const LibrarySnapshot&)>;

    FetchResult() : objects_(std::make_shared<const Objects>()) {}
    explicit FetchResult(Objects objects, Query query = {})
        : objects_(std::make_shared<const Objects>(std::move(objects))),
          query_(std::make_shared<const Query>(std::move(query))) {}
    // A result of the fetch whose query is shared (worked out elsewhere).
    FetchResult(Objects objects, std::shared_ptr<const Query> query)
        : objects_(std::make_shared<const Objects>(std::move(objects))), query_(std::move(query)) {}

    int count() const { return int(objects_->size()); }
    bool isEmpty() const { return objects_->empty(); }
    // Null outside 0 ..< count.
    Ptr objectAt(int index) const {
        return index >= 0 && index < count() ? (*objects_)[index] : nullptr;
    }
    Ptr firstObject() const { return objectAt(0); }
    Ptr lastObject() const { return objectAt(count() - 1); }
    const Objects& objects() const& { return *objects_; }
    // A copy for a result about to go away (a loop over a fetch made in place stays valid).
    Objects objects() && { return *objects_; }

    // Index of the object with the same local identifier; -1 when absent.
    int indexOf(const Ptr& object) const {
        if (!object) return -1;
        for (int i = 0; i < count(); ++i)
            if ((*objects_)[i]->localIdentifier == object->localIdentifier) return i;
        return -1;
    }
    bool contains(const Ptr& object) const { return indexOf(object) >= 0; }

    const Query* query() const { return query_ && *query_ ? query_.get() : nullptr; }
    std::shared_ptr<const Query> sharedQuery() const { return query() ? query_ : nullptr; }

    // The same fetch made again over another snapshot (this result unchanged without a query).
    FetchResult refetched(const LibrarySnapshot& snapshot) const {
        if (!query()) return *this;
        FetchResult result;
        result.objects_ = std::make_shared<const Objects>((*query_)(snapshot));
        result.query_ = query_;
        return result;
    }

  private:
    std::shared_ptr<const Objects> objects_;
    std::shared_ptr<const Query> query_;
};

}  // namespace platform::photos
