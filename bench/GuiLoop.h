#pragma once
// The GUI thread's event loop turned by a benchmark, keeping its longest turn: the longest the
// GUI thread was busy (a stall the user would see as a window that does not answer).

#include <QtGlobal>
#include <functional>

namespace lumvik::bench {

// The processor time this thread has used, in milliseconds.
double threadCpuMs();

class Loop {
  public:
    explicit Loop(qint64 giveUpMs = 10000) : giveUpMs_(giveUpMs) {}
    // Turns until done() or the time is up; the milliseconds it took, or -1.
    double until(const std::function<bool()>& done) { return until(done, giveUpMs_); }
    double until(const std::function<bool()>& done, qint64 limitMs);
    void idle(qint64 ms);
    // On a loaded machine a turn also lasts while the thread waits for a processor; the
    // processor time it used in its longest turn tells its own work apart.
    double longestMs = 0;
    double longestCpuMs = 0;
    // Work done on the GUI thread at the end of each turn, counted in it (e.g. painting a view
    // the way the window would).
    std::function<void()> eachTurn;

  private:
    void turn();
    qint64 giveUpMs_;
};

}  // namespace lumvik::bench
