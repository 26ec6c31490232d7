#include "platform/foundation/PooledJob.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace platform::foundation {

namespace {

void handedOver([[maybe_unused]] void* mark) {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(mark);
#endif
}

void takenOver([[maybe_unused]] void* mark) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(mark);
#endif
}

// Too large for std::function's own buffer, so it lives on the heap at one address however
// often the pool moves the std::function holding it: that address is the hand-over's mark.
struct HandedJob {
    std::function<void()> job;
    void operator()() {
        takenOver(this);
        job();
    }
};

}  // namespace

void startPooled(QThreadPool& pool, std::function<void()> job, int priority) {
    std::function<void()> handed = HandedJob{std::move(job)};
    handedOver(handed.target<HandedJob>());
    pool.start(std::move(handed), priority);
}

}  // namespace platform::foundation
