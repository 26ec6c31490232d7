/*
 * Builds filters as trees of immutable nodes and walks them against an asset. Each builder
 * allocates one node and points it at its operands' existing nodes, so joining predicates copies
 * no subtree. Evaluating and formatting both recurse from the root, wrapping a child pointer in a
 * temporary Predicate for each step down. The header's equality compares the formatted text, so a
 * change to the wording here also changes what counts as equal.
 */
#include "platform/photos/Predicate.h"

namespace platform::photos {

// The kind decides which fields mean anything: a comparison uses key, op and value, a bit test key
// and mask, a negation left alone, and AND and OR both children. The others keep their defaults.
struct Predicate::Node {
    Kind kind = Kind::comparison;
    QString key;
    Operator op = Operator::equal;
    double value = 0;
    uint32_t mask = 0;
    std::shared_ptr<const Node> left, right;
};

namespace {

// The numeric value of a key; NaN for a key assets do not have, which no comparison matches.
double keyValue(const Asset& asset, const QString& key) {
    if (key == QLatin1String("mediaType")) return double(int(asset.mediaType));
    // Both spellings read the same field. A double holds every 32-bit integer exactly, so no bit
    // is lost before evaluate() converts the value back.
    if (key == QLatin1String("mediaSubtype") || key == QLatin1String("mediaSubtypes"))
        return double(asset.mediaSubtypes);
    if (key == QLatin1String("duration")) return asset.duration;
    if (key == QLatin1String("pixelWidth")) return asset.pixelWidth;
    if (key == QLatin1String("pixelHeight")) return asset.pixelHeight;
    if (key == QLatin1String("isFavorite")) return asset.isFavorite ? 1 : 0;
    if (key == QLatin1String("isHidden")) return asset.isHidden ? 1 : 0;
    return std::numeric_limits<double>::quiet_NaN();
}

const char* operatorText(Predicate::Operator op) {
    switch (op) {
        case Predicate::Operator::equal:
            return "==";
        case Predicate::Operator::notEqual:
            return "!=";
        case Predicate::Operator::less:
            return "<";
        case Predicate::Operator::lessOrEqual:
            return "<=";
        case Predicate::Operator::greater:
            return ">";
        case Predicate::Operator::greaterOrEqual:
            return ">=";
    }
    return "?";
}

}  // namespace

Predicate Predicate::compare(const QString& key, Operator op, double value) {
    auto node = std::make_shared<Node>();
    node->kind = Kind::comparison;
    node->key = key;
    node->op = op;
    node->value = value;
    return Predicate(node);
}

Predicate Predicate::anyBits(const QString& key, uint32_t mask) {
    auto node = std::make_shared<Node>();
    node->kind = Kind::bits;
    node->key = key;
    node->mask = mask;
    return Predicate(node);
}

// b is null only for a negation, whose right child then stays null; evaluate() and format() must
// not follow right for that kind.
Predicate Predicate::join(Kind kind, const Predicate& a, const Predicate* b) {
    auto node = std::make_shared<Node>();
    node->kind = kind;
    node->left = a.node_;
    if (b) node->right = b->node_;
    return Predicate(node);
}

Predicate Predicate::negate(const Predicate& p) {
    return join(Kind::negation, p, nullptr);
}

Predicate Predicate::both(const Predicate& a, const Predicate& b) {
    return join(Kind::conjunction, a, &b);
}

Predicate Predicate::either(const Predicate& a, const Predicate& b) {
    return join(Kind::disjunction, a, &b);
}

bool Predicate::evaluate(const Asset& asset) const {
    const Node& n = *node_;
    switch (n.kind) {
        case Kind::comparison: {
            const double v = keyValue(asset, n.key);
            // Only NaN differs from itself. Without this test an unknown key would satisfy
            // notEqual, since NaN != x is true.
            if (v != v) return false;
            switch (n.op) {
                case Operator::equal:
                    return v == n.value;
                case Operator::notEqual:
                    return v != n.value;
                case Operator::less:
                    return v < n.value;
                case Operator::lessOrEqual:
                    return v <= n.value;
                case Operator::greater:
                    return v > n.value;
                case Operator::greaterOrEqual:
                    return v >= n.value;
            }
            return false;
        }
        case Kind::bits: {
            const double v = keyValue(asset, n.key);
            // The NaN test has to come first, because converting NaN to an integer is undefined.
            // With subtypes 9 (panorama 1 plus live 8) and mask 8, 9 & 8 is 8, so the asset
            // matches.
            return v == v && (uint32_t(v) & n.mask) != 0;
        }
        case Kind::negation:
            // This flips the child's plain result, so a negated comparison on an unknown key is
            // true for every asset.
            return !Predicate(n.left).evaluate(asset);
        case Kind::conjunction:
            return Predicate(n.left).evaluate(asset) && Predicate(n.right).evaluate(asset);
        case Kind::disjunction:
            return Predicate(n.left).evaluate(asset) || Predicate(n.right).evaluate(asset);
    }
    return false;
}

QString Predicate::format() const {
    const Node& n = *node_;
    switch (n.kind) {
        case Kind::comparison:
            // One arg() call with all three texts fills the places in a single pass, so a "%2"
            // inside the key is not replaced in turn.
            return QStringLiteral("%1 %2 %3")
                .arg(n.key, QLatin1String(operatorText(n.op)), QString::number(n.value));
        case Kind::bits:
            return QStringLiteral("(%1 & %2) != 0").arg(n.key).arg(n.mask);
        case Kind::negation:
            return QStringLiteral("NOT (%1)").arg(Predicate(n.left).format());
        case Kind::conjunction:
            // Parentheses around each operand keep nested trees distinct. Operand order shows in
            // the text, so both(a, b) and both(b, a) compare equal only if a and b read the same.
            return QStringLiteral("(%1) AND (%2)")
                .arg(Predicate(n.left).format(), Predicate(n.right).format());
        case Kind::disjunction:
            return QStringLiteral("(%1) OR (%2)")
                .arg(Predicate(n.left).format(), Predicate(n.right).format());
    }
    return {};
}

}  // namespace platform::photos
