#include "platform/foundation/PooledJob.h"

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

void startPooled(QThreadPool& pool, std::function<void()> job, int priority) {
#if defined(__SANITIZE_THREAD__)
    std::function<void()> handed = HandedJob{std::move(job)};
    __tsan_release(handed.target<HandedJob>());
    pool.start(std::move(handed), priority);
#else
    pool.start(std::move(job), priority);
#endif
}

void startPooled(std::function<void()> job) {
    startPooled(*QThreadPool::globalInstance(), std::move(job));
}

}  // namespace platform::foundation
