#include "platform/foundation/PooledJob.h"

#include <pthread.h>

#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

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

std::atomic<int> trialThreads{0};
// Set once a trial thread was refused: from then on every start that may make a thread tries
// first, as the count of live threads below can lag a thread that is just ending.
std::atomic<bool> threadRefused{false};

// The threads of one pool that have run a job of ours and not yet ended. Qt shows no count of a
// pool's idle threads (activeThreadCount leaves them out), and only with none idle does the pool
// make a thread for a new job.
struct LiveThreads {
    std::atomic<int> count{0};
};

// Counts the calling pool thread among live's threads until it finishes (a pool ends an idle
// thread once it expires, and every thread when it is waited for). Counted down as the thread
// finishes, before it can be joined: a job started right after the pool was waited for must
// find its threads gone.
void countAsLive(const std::shared_ptr<LiveThreads>& live) {
    thread_local std::vector<std::shared_ptr<LiveThreads>> joined;
    if (std::find(joined.begin(), joined.end(), live) != joined.end()) return;
    joined.push_back(live);
    live->count.fetch_add(1);
    QThread* const thread = QThread::currentThread();
    QObject::connect(
        thread, &QThread::finished, thread, [live] { live->count.fetch_sub(1); },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
}

// Each pool's count, dropped when the pool goes (its threads may still hold it).
std::mutex liveThreadsMutex;
std::unordered_map<const QThreadPool*, std::shared_ptr<LiveThreads>>& liveThreadsByPool() {
    static auto* const byPool =
        new std::unordered_map<const QThreadPool*, std::shared_ptr<LiveThreads>>;
    return *byPool;
}

std::shared_ptr<LiveThreads> liveThreadsOf(QThreadPool& pool) {
    const std::lock_guard lock(liveThreadsMutex);
    std::shared_ptr<LiveThreads>& live = liveThreadsByPool()[&pool];
    if (!live) {
        live = std::make_shared<LiveThreads>();
        QObject::connect(&pool, &QObject::destroyed, [key = &pool] {
            const std::lock_guard lock(liveThreadsMutex);
            liveThreadsByPool().erase(key);
        });
    }
    return live;
}

// Whether the pool may make a new thread for a job started now: it has room for one more busy
// thread and no idle one to take the job.
bool mayMakeThread(const QThreadPool& pool, const LiveThreads& live) {
    const int active = pool.activeThreadCount();
    if (active >= pool.maxThreadCount()) return false;
    return threadRefused.load() || live.count.load() <= active;
}

// Whether a thread of the pool's stack size can be made now (an address-space or process limit
// can refuse it). The pool itself cannot tell: a thread it fails to start keeps the job it was
// given, never runs it, and counts as busy for good, so that waitForDone() never returns. The
// stack of the trial thread is kept by the C library for the next thread made, the pool's.
bool threadCanStart(const QThreadPool& pool) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    if (pool.stackSize() > 0) pthread_attr_setstacksize(&attributes, size_t(pool.stackSize()));
    trialThreads.fetch_add(1);
    pthread_t thread;
    const int refused = pthread_create(
        &thread, &attributes, [](void*) -> void* { return nullptr; }, nullptr);
    pthread_attr_destroy(&attributes);
    if (refused != 0) {
        threadRefused.store(true);
        return false;
    }
    pthread_join(thread, nullptr);
    return true;
}

}  // namespace

void startPooled(QThreadPool& pool, std::function<void()> job, int priority) {
    job = guarded(std::move(job));
    std::shared_ptr<LiveThreads> live = liveThreadsOf(pool);
    if (mayMakeThread(pool, *live) && !threadCanStart(pool)) {
        qWarning(
            "No thread could be started for a background job of %s; it runs where it was "
            "started",
            qPrintable(pool.objectName()));
        job();
        return;
    }
    job = [live = std::move(live), job = std::move(job)] {
        countAsLive(live);
        job();
    };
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

int trialThreadsMade() {
    return trialThreads.load();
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
