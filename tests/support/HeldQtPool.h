#pragma once
// Every thread of Qt's global pool held busy, as a loaded window's paint and other image work
// would hold it: work that still finishes meanwhile never waited for a thread of that pool.

#include <QSemaphore>
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace lumvik::test {

class HeldQtPool {
  public:
    HeldQtPool() : pool_(*QThreadPool::globalInstance()), count_(pool_.maxThreadCount()) {
        for (int i = 0; i < count_; ++i)
            pool_.start([this] {
                started_.release();
                held_.acquire();
            });
        started_.acquire(count_);
    }
    ~HeldQtPool() {
        held_.release(count_);
        pool_.waitForDone();
    }
    HeldQtPool(const HeldQtPool&) = delete;
    HeldQtPool& operator=(const HeldQtPool&) = delete;

  private:
    QThreadPool& pool_;
    const int count_;
    QSemaphore started_;
    QSemaphore held_;
};

// Runs work on a thread of its own (not one of Qt's pool) while every thread of Qt's global pool
// is held; true when it finished within ceiling. The pool is let go either way, and the work is
// waited for before returning.
inline bool finishesWhileQtPoolHeld(const std::function<void()>& work,
                                    std::chrono::seconds ceiling = std::chrono::seconds(60)) {
    bool finished = false;
    std::promise<void> done;
    std::thread worker;
    {
        HeldQtPool held;
        worker = std::thread([&] {
            work();
            done.set_value();
        });
        finished = done.get_future().wait_for(ceiling) == std::future_status::ready;
    }
    worker.join();
    return finished;
}

}  // namespace lumvik::test
