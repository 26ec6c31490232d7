/*
 * Turns the Qt event loop in short steps until a condition holds or a time has passed, and keeps
 * the longest wall and processor time of a step.
 */
#include "bench/GuiLoop.h"

#include <time.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace lumvik::bench {

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double Loop::until(const std::function<bool()>& done, qint64 limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // Checked after done(), so a condition met in a late last turn still counts.
        if (clock.elapsed() > limitMs) return -1;
        turn();
    }
    return clock.nsecsElapsed() / 1e6;
}

void Loop::idle(qint64 ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) turn();
}

void Loop::turn() {
    QElapsedTimer one;
    one.start();
    const double cpuBefore = threadCpuMs();
    // Waits at most 2 ms for an event: a longer turn is work done on this thread.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 2);
    if (eachTurn) eachTurn();
    // Less the 2 ms wait: a 12 ms turn counts as 10.
    longestMs = std::max(longestMs, one.nsecsElapsed() / 1e6 - 2);
    longestCpuMs = std::max(longestCpuMs, threadCpuMs() - cpuBefore);
}

}  // namespace lumvik::bench
