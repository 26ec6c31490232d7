#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <cstdlib>

#include "AddressSpaceLimit.h"
#include "platform/foundation/PooledJob.h"

using platform::foundation::startPooled;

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
