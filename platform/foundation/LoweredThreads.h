#pragma once
// Background work fanned out on threads that yield to the rest of the program.
//
// A thread at the same priority as the GUI thread takes its equal share of the CPUs: twenty of
// them on two CPUs leave the GUI thread a tenth, and the pool threads that Qt hands the GUI's
// paint to as little, so the window waits while it is runnable. These threads run at a priority
// five steps lower than the thread that starts them, and no more of them run than there are CPUs
// to run them: the GUI thread and Qt's pool threads go first whenever they have work.

#include <cstddef>
#include <functional>

namespace platform::foundation {

// Runs job(0) ... job(count - 1), each once, on at most most threads (the CPUs this process may
// use when most < 1), each thread lowered and named name (at most 15 characters show). Returns
// once every job has ended; the failure of the lowest-numbered job that threw is thrown then.
// When no thread can be made the jobs run on the calling thread, at its own priority.
void runLowered(std::size_t count, const std::function<void(std::size_t)>& job,
                const char* name, int most = 0);

// How far a lowered thread's priority is below its starter's (in nice steps).
inline constexpr int kLoweredSteps = 5;

// Jobs run by runLowered on lowered threads since the start (for tests).
std::size_t loweredJobsRun();

}  // namespace platform::foundation
