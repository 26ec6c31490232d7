#pragma once
// Keeps one preview redraw in flight at a time. A redraw asked for while the previous one has not
// shown its frame yet waits for that frame (or for a short patience) and then runs once for all
// the asks in between: a seek overtaken by the next is dropped by the player, so redrawing on
// every move of a fast drag would show no frame at all until the drag pauses. GUI thread.

#include <QTimer>
#include <functional>

namespace lumvik {

class RedrawGate {
  public:
    explicit RedrawGate(std::function<void()> redraw, int patienceMs = 250);

    // Redraws now, or once the redraw in flight has shown its frame.
    void request();
    // The preview showed a new frame.
    void frameShown();
    bool inFlight() const { return inFlight_; }

  private:
    void release();

    std::function<void()> redraw_;
    QTimer patience_;
    bool inFlight_ = false;
    bool again_ = false;
};

}  // namespace lumvik
