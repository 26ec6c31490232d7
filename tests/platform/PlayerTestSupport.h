#pragma once
// What the player tests share: waiting with the GUI thread's events running, and a compositor
// whose frames show a value read at drawing time (a stand-in for live layer state).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <functional>

#include "platform/media/MutableComposition.h"
#include "platform/media/VideoComposition.h"

namespace playertest {

// Runs the event loop until done() or ms pass; done()'s last answer.
inline bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

inline void runEventsFor(int ms) {
    waitFor([] { return false; }, ms);
}

// Fills each output frame with grey level `level` as it is when the frame is drawn, and writes
// the frame's time in milliseconds (mod 2^24) into the first pixel.
class LiveValueCompositor : public platform::media::VideoCompositor {
  public:
    // drawMs: how long each frame takes to draw (a slow GPU), 0 for at once.
    explicit LiveValueCompositor(std::shared_ptr<std::atomic<int>> level, int drawMs = 0)
        : level_(std::move(level)), drawMs_(drawMs) {}
    std::optional<QVariantMap> sourcePixelBufferAttributes() const override { return {}; }
    QVariantMap requiredPixelBufferAttributesForRenderContext() const override { return {}; }
    void renderContextChanged(platform::media::RenderContextPtr context) override {
        context_ = std::move(context);
    }
    void startRequest(platform::media::RequestPtr request) override;
    void cancelAllPendingVideoCompositionRequests() override {}

  private:
    std::shared_ptr<std::atomic<int>> level_;
    int drawMs_ = 0;
    platform::media::RenderContextPtr context_;
};

// A video composition of one instruction over [0, duration) drawn by LiveValueCompositor.
platform::media::VideoCompositionPtr liveValueComposition(
    platform::media::Time duration, std::shared_ptr<std::atomic<int>> level,
    platform::media::Time frameDuration = platform::media::Time::make(1, 30), int drawMs = 0);
// A composition that lasts `duration` (an empty video track) for it.
std::shared_ptr<platform::media::MutableComposition> emptyComposition(
    platform::media::Time duration);
// The time a LiveValueCompositor frame was drawn for, in milliseconds.
int drawnMilliseconds(const platform::media::PixelBuffer& frame);
int drawnLevel(const platform::media::PixelBuffer& frame);

}  // namespace playertest
