#pragma once
// A slide, a fade or an overshoot ends at its own pace, which a loaded machine stretches: a test
// that measures what the user sees once it stands still waits for the animations' end instead of
// a fixed moment.

#include <QAbstractAnimation>
#include <QObject>

#include "WaitCeiling.h"

namespace lumvik::test {

// True while an animation owned by root, or by any object under it, runs.
inline bool animating(const QObject& root) {
    for (const QAbstractAnimation* animation : root.findChildren<QAbstractAnimation*>())
        if (animation->state() == QAbstractAnimation::Running) return true;
    return false;
}

// Waits until nothing under root animates; false at the (scaled) ceiling.
[[nodiscard]] inline bool waitUntilStill(const QObject& root, int quietMs = 5000) {
    return waitFor([&] { return !animating(root); }, quietMs);
}

}  // namespace lumvik::test
