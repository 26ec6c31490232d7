#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "AddressSpaceLimit.h"
#include "platform/foundation/LoweredThreads.h"

using platform::foundation::kLoweredSteps;
using platform::foundation::loweredJobsRun;
using platform::foundation::runLowered;

namespace {

int niceOfThisThread() {
    return ::getpriority(PRIO_PROCESS, id_t(::gettid()));
}

}  // namespace

// Every job runs once, off the calling thread, below its priority, and no more of them at once
// than asked; the caller keeps its own priority.
TEST(LoweredThreads, RunEachJobOnceOnFewLoweredThreads) {
    struct Case {
        std::size_t count;
        int most;
    };
    const int callerNice = niceOfThisThread();
    const int lowered = std::min(19, callerNice + kLoweredSteps);
    const int cpus = int(std::max(1u, std::thread::hardware_concurrency()));
    for (const Case c : {Case{0, 2}, Case{1, 4}, Case{7, 1}, Case{40, 3}, Case{40, 0}}) {
        SCOPED_TRACE(testing::Message() << c.count << " jobs on at most " << c.most);
        std::vector<std::atomic<int>> runs(c.count);
        std::atomic<int> running{0}, mostRunning{0}, offCaller{0}, atLowered{0};
        std::mutex mutex;
        std::vector<std::thread::id> threads;
        const std::thread::id caller = std::this_thread::get_id();
        const std::size_t before = loweredJobsRun();
        runLowered(
            c.count,
            [&](std::size_t i) {
                const int now = running.fetch_add(1) + 1;
                int seen = mostRunning.load();
                while (now > seen && !mostRunning.compare_exchange_weak(seen, now)) {
                }
                runs[i].fetch_add(1);
                if (std::this_thread::get_id() != caller) offCaller.fetch_add(1);
                if (niceOfThisThread() == lowered) atLowered.fetch_add(1);
                {
                    std::lock_guard lock(mutex);
                    if (std::find(threads.begin(), threads.end(), std::this_thread::get_id()) ==
                        threads.end())
                        threads.push_back(std::this_thread::get_id());
                }
                // Long enough for the threads to overlap.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                running.fetch_sub(1);
            },
            "test lowered", c.most);
        for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i].load(), 1) << "job " << i;
        EXPECT_EQ(offCaller.load(), int(c.count));
        EXPECT_EQ(atLowered.load(), int(c.count));
        EXPECT_LE(int(threads.size()), c.most > 0 ? c.most : cpus);
        EXPECT_LE(mostRunning.load(), c.most > 0 ? c.most : cpus);
        EXPECT_EQ(loweredJobsRun() - before, c.count);
        EXPECT_EQ(niceOfThisThread(), callerNice);
    }
}

// A failing job ends no other: every job runs, and the failure of the lowest-numbered one that
// threw reaches the caller once all have ended.
TEST(LoweredThreads, AFailureReachesTheCallerAfterEveryJob) {
    std::atomic<int> ran{0};
    try {
        runLowered(
            20,
            [&](std::size_t i) {
                ran.fetch_add(1);
                if (i == 5 || i == 12) throw std::runtime_error("job " + std::to_string(i));
            },
            "test failing", 3);
        ADD_FAILURE() << "no failure reached the caller";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "job 5");
    }
    EXPECT_EQ(ran.load(), 20);
}

namespace {

// In a child process: jobs where no thread can be made, as under `ulimit -v`. Exits with 0 when
// they all ran on the calling thread at its own priority.
void runWhereNoThreadCanBeMade() {
    // Less room than one thread's stack.
    if (!lumvik::testing::limitAddressSpace(rlim_t(1) << 20)) std::_Exit(3);
    const int callerNice = niceOfThisThread();
    const std::thread::id caller = std::this_thread::get_id();
    int onCaller = 0;
    runLowered(
        4,
        [&](std::size_t) {
            if (std::this_thread::get_id() == caller && niceOfThisThread() == callerNice)
                ++onCaller;
        },
        "test refused");
    std::_Exit(onCaller == 4 && niceOfThisThread() == callerNice ? 0 : 1);
}

}  // namespace

TEST(LoweredThreadsDeathTest, JobsWithNoThreadToRunOnRunOnTheCaller) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit would leave";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runWhereNoThreadCanBeMade(), ::testing::ExitedWithCode(0), "");
}
