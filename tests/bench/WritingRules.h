#pragma once
// The rules the model follows when it writes a stored list, checked from the outside: every
// scalar is a text; decimal fields hold the shortest text that reads back to the value, whole
// values end in ".0", magnitudes below 0.0001 and from 1e16 up use the exponent form ("1e-05");
// 64-bit fields hold a widened 32-bit value; integers are plain; flags are "true" or "false".

#include <QStringList>
#include <QVariant>

namespace lumvik::testing {

// One line per scalar of value (a property list read back) that breaks the rules, naming its
// key path; empty when every scalar follows them. Keys the rules do not know must hold text.
QStringList writingRuleFailures(const QVariant& value);

}  // namespace lumvik::testing
