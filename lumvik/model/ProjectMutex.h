#pragma once
// The project's lock: recursive, and it tells its holder when another thread waits for it.
//
// A frame of the preview holds the lock for its whole state-and-draw step, which for a long text
// drawn letter by letter lasts seconds on a slow GPU. An edit on the GUI thread must not wait
// that long: the frame looks at wanted() between its draws and, when someone waits, lets go and
// draws again once the edit is done (so it shows the edited project). Only a wait counts, not a
// try_lock that fails, so two holders that only try never make each other give up.

#include <atomic>
#include <mutex>

namespace lumvik {

class ProjectMutex {
  public:
    void lock() {
        if (mutex_.try_lock()) return;
        waiting_.fetch_add(1);
        mutex_.lock();
        waiting_.fetch_sub(1);
    }
    bool try_lock() { return mutex_.try_lock(); }
    void unlock() { mutex_.unlock(); }

    // Whether a thread waits in lock() for the holder to let go.
    bool wanted() const { return waiting_.load(std::memory_order_relaxed) > 0; }

  private:
    std::recursive_mutex mutex_;
    std::atomic<int> waiting_{0};
};

}  // namespace lumvik
