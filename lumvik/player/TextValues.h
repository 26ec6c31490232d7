#pragma once
// Small readings and hashes shared by the player's values. Any thread.

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace lumvik::player {

// A whole decimal integer with an optional sign and nothing else ("42s", " 1" and "" are not).
std::optional<qint64> wholeInteger(const std::optional<QString>& text);

// A presence marker, then the value when present.
template <typename T>
size_t hashOptional(const std::optional<T>& value, size_t seed) {
    seed = qHashMulti(seed, value.has_value() ? 1 : 0);
    return value ? qHashMulti(seed, *value) : seed;
}

}  // namespace lumvik::player
