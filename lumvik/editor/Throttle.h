#pragma once
// Runs a repeated step at most once per interval: the first request runs at once, the requests
// that come within the interval are folded into one run at its end, so the last request is
// always carried out. For slider ticks whose consequence (a rebuild, a write) is costly. GUI
// thread; the timing goes through the editor's scheduler.

#include <functional>
#include <memory>

#include "lumvik/editor/EditorPorts.h"

namespace lumvik {

class Throttle {
  public:
    Throttle(std::shared_ptr<Scheduler> scheduler, double interval);
    ~Throttle();

    void request(std::function<void()> step);
    // Runs a folded request now instead of at the end of the interval (a slider's release).
    void flush();

  private:
    struct State;
    void open();
    std::shared_ptr<Scheduler> scheduler_;
    double interval_;
    std::shared_ptr<State> state_;
};

}  // namespace lumvik
