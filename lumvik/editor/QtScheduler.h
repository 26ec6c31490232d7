#pragma once
// The editor's scheduler over Qt's event loop: queued calls and single-shot and repeating timers
// on the GUI thread. GUI thread only.

#include <QObject>
#include <QTimer>
#include <map>

#include "lumvik/editor/EditorPorts.h"

namespace lumvik {

class QtScheduler : public Scheduler {
  public:
    QtScheduler();
    ~QtScheduler() override;
    void post(std::function<void()> step) override;
    void postAfter(double seconds, std::function<void()> step) override;
    int startRepeating(double interval, std::function<void()> step) override;
    void stopRepeating(int id) override;

  private:
    QObject context_;  // deferred steps die with the scheduler
    std::map<int, QTimer*> timers_;
    int nextId_ = 1;
};

}  // namespace lumvik
