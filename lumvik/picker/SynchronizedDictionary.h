#pragma once
// A dictionary that many threads may use at once: reads run side by side, writes one at a time
// in the order they arrive, and a thread's read after its own write sees it. modify reads and
// writes one entry as a single step. The body of forEach runs while the dictionary is held for
// reading: it must not write to the same dictionary.

#include <functional>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <unordered_map>

namespace lumvik {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class SynchronizedDictionary {
  public:
    void removeAll() {
        std::unique_lock lock(mutex_);
        std::unordered_map<Key, Value, Hash>().swap(dictionary_);  // storage released too
    }

    void removeValue(const Key& key) {
        std::unique_lock lock(mutex_);
        dictionary_.erase(key);
    }

    void forEach(const std::function<void(const Key&, const Value&)>& body) const {
        std::shared_lock lock(mutex_);
        for (const auto& [key, value] : dictionary_) body(key, value);
    }

    std::optional<Value> value(const Key& key) const {
        std::shared_lock lock(mutex_);
        const auto found = dictionary_.find(key);
        if (found == dictionary_.end()) return std::nullopt;
        return found->second;
    }

    // Stores value under key; none removes the entry.
    void setValue(const Key& key, std::optional<Value> value) {
        std::unique_lock lock(mutex_);
        if (value)
            dictionary_.insert_or_assign(key, std::move(*value));
        else
            dictionary_.erase(key);
    }

    // Reads the entry (none when absent), lets change alter it (none removes it) and writes it
    // back, with no other access in between.
    void modify(const Key& key, const std::function<void(std::optional<Value>&)>& change) {
        std::unique_lock lock(mutex_);
        const auto found = dictionary_.find(key);
        std::optional<Value> entry;
        if (found != dictionary_.end()) entry = found->second;
        change(entry);
        if (entry)
            dictionary_.insert_or_assign(key, std::move(*entry));
        else if (found != dictionary_.end())
            dictionary_.erase(key);
    }

    size_t count() const {
        std::shared_lock lock(mutex_);
        return dictionary_.size();
    }

  private:
    mutable std::shared_mutex mutex_;
    std::unordered_map<Key, Value, Hash> dictionary_;
};

}  // namespace lumvik
