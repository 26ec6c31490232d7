#pragma once
// A test waits for the event it needs; the ceiling of a wait only ends one that would never end.
// Ceilings are written as a quiet machine's generous bound and multiplied here by one factor,
// LUMVIK_TEST_WAIT_SCALE (default 6), so that a machine loaded several times over its processors,
// or a sanitized build, still meets the event first. A wait that is met costs no more for it;
// only a failing test takes longer to say so. Set the factor to 1 to see a hang fail sooner.

#include <QTest>
#include <QtGlobal>
#include <algorithm>
#include <climits>
#include <utility>

namespace lumvik::test {

inline double waitScale() {
    static const double scale = [] {
        bool ok = false;
        const double value = qEnvironmentVariable("LUMVIK_TEST_WAIT_SCALE").toDouble(&ok);
        return ok && value > 0 ? value : 6.0;
    }();
    return scale;
}

// A wait's ceiling in milliseconds: quietMs, the bound on a quiet machine, scaled.
inline int ceilingMs(int quietMs) {
    return int(std::clamp(quietMs * waitScale(), 0.0, double(INT_MAX)));
}

// QTest::qWaitFor with a scaled ceiling: true once predicate holds, false at the ceiling.
template <typename Predicate>
[[nodiscard]] bool waitFor(Predicate&& predicate, int quietMs = 5000) {
    return QTest::qWaitFor(std::forward<Predicate>(predicate), ceilingMs(quietMs));
}

}  // namespace lumvik::test
