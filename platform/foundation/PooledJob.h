#pragma once
// Work started on a QThreadPool, the way every pool job of ours is started.
//
// The pool hands a job to its threads under Qt's own lock, which lives in libQt6Core and is not
// seen by ThreadSanitizer; in a sanitized build the job is marked as handed over, so what its
// starter wrote before starting it (the job's captures above all) is known to come before the
// job runs. Other builds start it as QThreadPool::start does.
//
// Our jobs never run on Qt's global pool: Qt converts, scales and draws large images in parts
// queued on that pool and waits for them, so a job of ours holding one of its threads while it
// waits for such work (an export waiting for its frames or its texts) could wait for good once
// every thread of it does (one CPU gives it one thread). That pool is left to Qt's parts, which
// wait for nothing.
//
// A job for which the pool would make a new thread when none can be made (an address-space or
// process limit refuses it) runs at once on the calling thread, with a line: a pool thread that
// fails to start would hold its job unrun, and the pool's waiters would wait for good. Whether
// one can be made is tried with a thread made and joined, only when the pool has no idle thread
// to take the job (and, once one was refused, whenever the pool has room for a busy thread more).

#include <QThreadPool>
#include <functional>

namespace platform::foundation {

void startPooled(QThreadPool& pool, std::function<void()> job, int priority = 0);
// On jobPool().
void startPooled(std::function<void()> job);

// The program's pool for its own jobs (exports, imports, copies, frames of a movie). It has at
// least four threads whatever the CPUs, so a long export leaves room for the short jobs; no job
// on it waits for another job on it. Its jobs are waited for when the application object goes.
QThreadPool& jobPool();

// Trial threads made since the start (for tests).
int trialThreadsMade();

}  // namespace platform::foundation
