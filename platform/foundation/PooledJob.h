#pragma once
// Work started on a QThreadPool, the way every pool job of ours is started.
//
// The pool hands a job to its threads under Qt's own lock, which lives in libQt6Core and is not
// seen by ThreadSanitizer; in a sanitized build the job is marked as handed over, so what its
// starter wrote before starting it (the job's captures above all) is known to come before the
// job runs. Other builds start it as QThreadPool::start does.

#include <QThreadPool>
#include <functional>

namespace platform::foundation {

void startPooled(QThreadPool& pool, std::function<void()> job, int priority = 0);
// On Qt's global pool.
void startPooled(std::function<void()> job);

}  // namespace platform::foundation
