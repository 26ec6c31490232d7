#pragma once
// The small publish/subscribe pieces behind the player's published state: a subscription that ends
// when it is dropped, a stream without memory, a subject that keeps its current value, and a
// type-erased publisher. Delivery is synchronous on the sending thread; GUI thread only.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lumvik::player {

// Ends its subscription when cancelled or destroyed.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() {
        if (auto c = std::exchange(cancel_, {})) c();
    }
    bool active() const { return bool(cancel_); }

  private:
    std::function<void()> cancel_;
};

// A stream without memory: a subscriber receives what is sent after it subscribed.
template <typename T>
class Stream {
  public:
    using Sink = std::function<void(const T&)>;

    Subscription subscribe(Sink sink) {
        auto slot = std::make_shared<Slot>(Slot{std::move(sink), true});
        entries_->push_back(slot);
        std::weak_ptr<Entries> weakEntries = entries_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakEntries, weakSlot] {
            auto entries = weakEntries.lock();
            auto s = weakSlot.lock();
            if (!entries || !s) return;
            s->live = false;
            std::erase(*entries, s);
        });
    }

    void send(const T& value) {
        // A copy, so that a sink may subscribe or cancel while it is being called.
        const Entries entries = *entries_;
        for (const auto& s : entries)
            if (s->live) s->sink(value);
    }

    bool hasSubscribers() const { return !entries_->empty(); }

  private:
    struct Slot {
        Sink sink;
        bool live;
    };
    using Entries = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

// Keeps one value, hands it to each new subscriber and passes on every value sent, equal or not.
template <typename T>
class CurrentValueSubject {
  public:
    explicit CurrentValueSubject(T initial = T{}) : value_(std::move(initial)) {}

    const T& value() const { return value_; }
    void send(T value) {
        value_ = std::move(value);
        stream_.send(value_);
    }
    Subscription subscribe(typename Stream<T>::Sink sink) {
        const T current = value_;
        auto subscription = stream_.subscribe(sink);
        sink(current);
        return subscription;
    }

  private:
    T value_;
    Stream<T> stream_;
};

// A type-erased source of values: subscribing hands back the subscription that ends the delivery.
template <typename T>
struct Publisher {
    std::function<Subscription(std::function<void(const T&)>)> subscribe;
};

// The values of an optional subject without its unset value and without values equal to the one
// delivered before (per subscriber). The publisher keeps the subject alive while it is held.
template <typename T, typename Equal = std::equal_to<T>>
Publisher<T> distinctValues(std::shared_ptr<CurrentValueSubject<std::optional<T>>> subject,
                            Equal equal = {}) {
    return Publisher<T>{[subject, equal](std::function<void(const T&)> sink) {
        auto last = std::make_shared<std::optional<T>>();
        return subject->subscribe([last, sink, equal](const std::optional<T>& value) {
            if (!value) return;
            if (*last && equal(**last, *value)) return;
            *last = *value;
            sink(*value);
        });
    }};
}

}  // namespace lumvik::player
