#include "platform/foundation/PooledJob.h"

#include <pthread.h>

#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>
#include <algorithm>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace platform::foundation {

#if defined(__SANITIZE_THREAD__)
namespace {

// Too large for std::function's own buffer, so it lives on the heap at one address however
// often the pool moves the std::function holding it: that address is the hand-over's mark.
struct HandedJob {
    std::function<void()> job;
    void operator()() {
        __tsan_acquire(this);
        job();
    }
};

}  // namespace
#endif

namespace {

// A job's own failures are its to report; what still escapes one (memory refused where it did
// not look for it) ends that job with a line said, not the process.
std::function<void()> guarded(std::function<void()> job) {
    return [job = std::move(job)] {
        try {
            job();
        } catch (const std::exception& error) {
            qWarning("A background job failed: %s", error.what());
        } catch (...) {
            qWarning("A background job failed");
        }
    };
}

// Whether a thread of the pool's stack size can be made now (an address-space or process limit
// can refuse it). The pool itself cannot tell: a thread it fails to start keeps the job it was
// given, never runs it, and counts as busy for good, so that waitForDone() never returns. The
// stack of the trial thread is kept by the C library for the next thread made, the pool's.
bool threadCanStart(const QThreadPool& pool) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    if (pool.stackSize() > 0) pthread_attr_setstacksize(&attributes, size_t(pool.stackSize()));
    pthread_t thread;
    const int refused = pthread_create(
        &thread, &attributes, [](void*) -> void* { return nullptr; }, nullptr);
    pthread_attr_destroy(&attributes);
    if (refused != 0) return false;
    pthread_join(thread, nullptr);
    return true;
}

}  // namespace

void startPooled(QThreadPool& pool, std::function<void()> job, int priority) {
    job = guarded(std::move(job));
    // With fewer busy threads than its most, the pool may make a thread for this job.
    if (pool.activeThreadCount() < pool.maxThreadCount() && !threadCanStart(pool)) {
        qWarning(
            "No thread could be started for a background job of %s; it runs where it was "
            "started",
            qPrintable(pool.objectName()));
        job();
        return;
    }
#if defined(__SANITIZE_THREAD__)
    std::function<void()> handed = HandedJob{std::move(job)};
    __tsan_release(handed.target<HandedJob>());
    pool.start(std::move(handed), priority);
#else
    pool.start(std::move(job), priority);
#endif
}

void startPooled(std::function<void()> job) {
    startPooled(jobPool(), std::move(job));
}

namespace {

// Made on first use and never deleted: a job may still start one from a thread of its own
// while the program ends. Its jobs end before the application object, as Qt's global pool's do,
// so none of them posts to an application that is gone.
QThreadPool* makeJobPool() {
    auto* pool = new QThreadPool;
    pool->setObjectName(QStringLiteral("lumvik jobs"));
    pool->setMaxThreadCount(std::max(4, QThread::idealThreadCount()));
    qAddPostRoutine([] { jobPool().waitForDone(); });
    return pool;
}

}  // namespace

QThreadPool& jobPool() {
    static QThreadPool* const pool = makeJobPool();
    return *pool;
}

}  // namespace platform::foundation
