/*
 * Runs queued work on one worker thread, with a single mutex guarding the deque and the stop flag.
 * async appends and wakes the worker; sync queues a wrapper and waits for its done flag.
 * Destruction sets the stop flag and joins, which returns once the worker finds the deque empty.
 */
#include "lumvik/composition/SerialQueue.h"

#include <pthread.h>

namespace lumvik {

SerialQueue::SerialQueue(QString label) : label_(std::move(label)), thread_([this] { run(); }) {
    // Linux keeps 15 characters of a thread's name; enough to tell the queues apart in a debugger.
    pthread_setname_np(thread_.native_handle(), label_.left(15).toUtf8().constData());
}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SerialQueue::async(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    changed_.notify_all();
}

void SerialQueue::sync(const std::function<void()>& work) {
    // Waiting here on the worker itself would deadlock: the queued piece could not start until
    // this one returned.
    if (isCurrent()) {
        work();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    bool done = false;
    async([&] {
        work();
        {
            std::lock_guard lock(doneMutex);
            done = true;
        }
        doneChanged.notify_all();
    });
    std::unique_lock lock(doneMutex);
    doneChanged.wait(lock, [&] { return done; });
}

void SerialQueue::run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !work_.empty(); });
            if (work_.empty()) return;  // stopping, and everything queued has run
            work = std::move(work_.front());
            work_.pop_front();
        }
        // Run without the lock, so the work may itself call async.
        work();
    }
}

}  // namespace lumvik
