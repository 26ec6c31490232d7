#pragma once
// Delayed calls on the GUI thread, behind a function so that tests can run them at will.

#include <functional>

namespace lumvik {

using Scheduler = std::function<void(int milliseconds, std::function<void()> call)>;

// Runs each call once, milliseconds later, on the GUI thread's event loop (a single-shot timer).
Scheduler eventLoopScheduler();

}  // namespace lumvik
