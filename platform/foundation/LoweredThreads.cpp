/*
 * Shares numbered jobs among short-lived threads of lower priority and waits for them all. The
 * threads meet at one counter, each taking the next number until none is left, so a slow job holds
 * up just its own thread. job is called from several threads at once and must allow that.
 */
#include "platform/foundation/LoweredThreads.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QThread>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace platform::foundation {

namespace {

std::atomic<std::size_t> jobsRunLowered{0};

void lowerThisThread(const char* name) {
    const id_t self = id_t(::gettid());
    // -1 is also a valid nice value, so only errno, cleared first, tells a failure.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, self);
    // On Linux nice belongs to the single thread, hence gettid(). 19 is the lowest priority: from
    // 17, five steps stop at 19.
    if (errno == 0) ::setpriority(PRIO_PROCESS, self, std::min(19, nice + kLoweredSteps));
    if (name) {
        char shown[16] = {};
        qstrncpy(shown, name, sizeof shown);
        ::pthread_setname_np(::pthread_self(), shown);
    }
}

}  // namespace

void runLowered(std::size_t count, const std::function<void(std::size_t)>& job, const char* name,
                int most) {
    if (count == 0) return;
    const int cpus = most > 0 ? most : QThread::idealThreadCount();
    const std::size_t wanted = std::min(count, std::size_t(std::max(1, cpus)));
    std::atomic<std::size_t> next{0};
    // One slot per job, written by the thread that ran it and read after the joins, so no lock is
    // needed.
    std::vector<std::exception_ptr> failures(count);
    auto work = [&](bool lowered) {
        if (lowered) lowerThisThread(name);
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            try {
                job(i);
            } catch (...) {
                // An exception leaving a thread's function would end the process.
                failures[i] = std::current_exception();
            }
            if (lowered) jobsRunLowered.fetch_add(1);
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(wanted);
    for (std::size_t t = 0; t < wanted; ++t) {
        try {
            threads.emplace_back(work, true);
        } catch (const std::system_error&) {
            break;  // the threads made so far take every job; with none, this thread does
        }
    }
    if (threads.empty()) work(false);
    // The threads use this call's locals by reference, so it must not return or throw before they
    // end.
    for (std::thread& thread : threads) thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

std::size_t loweredJobsRun() {
    return jobsRunLowered.load();
}

}  // namespace platform::foundation
