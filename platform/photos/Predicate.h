#pragma once
// A filter over assets, built from comparisons of an asset's numeric keys ("mediaType",
// "mediaSubtype", "duration", "pixelWidth", "pixelHeight", "isFavorite", "isHidden") joined with
// NOT, AND and OR. A value type: copies share nothing that can change. Any thread.

#include <QString>
#include <memory>
#include <vector>

#include "platform/photos/Asset.h"

namespace platform::photos {

class Predicate {
  public:
    enum class Operator { equal, notEqual, less, lessOrEqual, greater, greaterOrEqual };

    // key op value, e.g. compare("mediaType", Operator::equal, 2).
    static Predicate compare(const QString& key, Operator op, double value);
    // (key & mask) != 0.
    static Predicate anyBits(const QString& key, uint32_t mask);
    static Predicate negate(const Predicate& p);
    static Predicate both(const Predicate& a, const Predicate& b);
    static Predicate either(const Predicate& a, const Predicate& b);

    bool evaluate(const Asset& asset) const;
    // A readable form, e.g. "NOT ((mediaSubtype & 8) != 0)"; equal predicates read the same.
    QString format() const;

    friend bool operator==(const Predicate& a, const Predicate& b) {
        return a.format() == b.format();
    }

  private:
    enum class Kind { comparison, bits, negation, conjunction, disjunction };
    struct Node;
    static Predicate join(Kind kind, const Predicate& a, const Predicate* b);
    explicit Predicate(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;  // immutable, so sharing it between copies is safe
};

}  // namespace platform::photos
