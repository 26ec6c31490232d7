#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <chrono>
#include <cstdlib>
#include <latch>
#include <thread>

#include "AddressSpaceLimit.h"
#include "platform/foundation/PooledJob.h"

using platform::foundation::startPooled;
using platform::foundation::trialThreadsMade;

namespace {

// In a child process: a job started on a pool none of whose threads can be made, as under
// `ulimit -v`. Exits with 0 when the job ran and the pool has nothing left to wait for.
void startWhereNoThreadCanBeMade() {
    QThreadPool pool;
    pool.setObjectName(QStringLiteral("trial"));
    // Larger than any stack the C library keeps for reuse, and than the room left below.
    pool.setStackSize(256 << 20);
    if (!lumvik::testing::limitAddressSpace(rlim_t(64) << 20)) std::_Exit(3);
    std::atomic<QThread*> ranOn = nullptr;
    startPooled(pool, [&ranOn] { ranOn = QThread::currentThread(); });
    // A ceiling far above any machine's time: a pool thread that never started waits for good.
    const bool settled = pool.waitForDone(20000);
    std::_Exit(settled && ranOn == QThread::currentThread() ? 0 : 1);
}

}  // namespace

// A job for which no thread can be made runs on the thread that started it, with a line, and the
// pool's waiters (the end of the program among them) do not wait for good on a thread that never
// started.
TEST(PooledJobDeathTest, AJobWithNoThreadToRunOnRunsWhereItWasStarted) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit would leave";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startWhereNoThreadCanBeMade(), ::testing::ExitedWithCode(0),
                "No thread could be started for a background job of trial");
}

// Whether condition came true within a ceiling far above any machine's time.
bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A pool with idle threads hands a job to one of them and makes no thread: starting it makes no
// trial thread either (jobs are often started on the GUI thread). (Waiting for the pool itself
// would end its threads.)
TEST(PooledJobTest, IdleThreadsTakeJobsWithoutATrialThread) {
    QThreadPool pool;
    pool.setMaxThreadCount(3);
    pool.setExpiryTimeout(-1);
    const auto idle = [&pool] { return pool.activeThreadCount() == 0; };
    // All three at once, so that the pool makes its three threads.
    std::latch together(3);
    for (int i = 0; i < 3; ++i) startPooled(pool, [&together] { together.arrive_and_wait(); });
    ASSERT_TRUE(eventually(idle));

    const int before = trialThreadsMade();
    std::atomic<int> ran = 0;
    for (int i = 1; i <= 20; ++i) {
        startPooled(pool, [&ran] { ++ran; });
        ASSERT_TRUE(eventually([&] { return ran == i && idle(); }));
    }
    for (int i = 0; i < 3; ++i) startPooled(pool, [&ran] { ++ran; });
    ASSERT_TRUE(eventually([&] { return ran == 23; }));
    EXPECT_EQ(trialThreadsMade(), before);
    ASSERT_TRUE(pool.waitForDone(60000));
}

// A pool's threads end when they expire or when the pool is waited for: the next job needs a new
// thread, and whether one can be made is tried first.
TEST(PooledJobTest, AJobAfterThePoolsThreadsEndedIsTriedFirst) {
    for (const bool expire : {true, false}) {
        SCOPED_TRACE(expire ? "expired" : "waited for");
        QThreadPool pool;
        pool.setMaxThreadCount(2);
        pool.setExpiryTimeout(expire ? 1 : -1);
        std::atomic<int> ran = 0;
        // Whether starting one job made a trial thread.
        const auto startOne = [&] {
            const int before = trialThreadsMade(), was = ran;
            startPooled(pool, [&ran] { ++ran; });
            const bool tried = trialThreadsMade() > before;
            EXPECT_TRUE(eventually([&] { return ran == was + 1; }));
            return tried;
        };
        startOne();
        if (expire) {
            // Until its thread has expired and ended, the pool hands it the next job.
            EXPECT_TRUE(eventually(startOne));
        } else {
            ASSERT_TRUE(pool.waitForDone(60000));
            EXPECT_TRUE(startOne());
        }
        ASSERT_TRUE(pool.waitForDone(60000));
    }
}
