#include "lumvik/editor/canvas/RedrawGate.h"

namespace lumvik {

RedrawGate::RedrawGate(std::function<void()> redraw, int patienceMs) : redraw_(std::move(redraw)) {
    patience_.setSingleShot(true);
    patience_.setInterval(patienceMs);
    // A frame that never comes (no player, a failed seek) holds nothing back for long.
    QObject::connect(&patience_, &QTimer::timeout, [this] { release(); });
}

void RedrawGate::request() {
    if (inFlight_) {
        again_ = true;
        return;
    }
    inFlight_ = true;
    patience_.start();
    redraw_();
}

void RedrawGate::frameShown() {
    if (inFlight_) release();
}

void RedrawGate::release() {
    patience_.stop();
    inFlight_ = false;
    if (again_) {
        again_ = false;
        request();
    }
}

}  // namespace lumvik
