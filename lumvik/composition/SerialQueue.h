#pragma once
// A serial queue on a worker thread of its own: work runs one piece at a time, in the order it
// was queued. The compositor serves its requests on one, so frames of one compositor never draw
// at the same time and a render-context change lands between two frames, never inside one.
//
// Threads: async and sync may be called from any thread. The destructor runs what is still
// queued, then stops the thread; it must not be called from the queue's own thread.

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lumvik {

class SerialQueue {
  public:
    explicit SerialQueue(QString label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const QString& label() const { return label_; }
    // Queues work and returns at once.
    void async(std::function<void()> work);
    // Queues work and waits until it has run (after everything queued before it). On the
    // queue's own thread it runs at once.
    void sync(const std::function<void()>& work);
    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

  private:
    void run();

    QString label_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> work_;
    bool stopping_ = false;
    std::thread thread_;  // last: started once everything above exists
};

}  // namespace lumvik
