/*
 * Draws frames that carry their own evidence: a grey level read from a shared atomic while
 * drawing, and the frame's time in the first pixel. The two builders supply a video composition
 * that asks for no source frames and an empty track that gives it a length; the two readers take
 * the values back out of a delivered frame.
 */
#include "PlayerTestSupport.h"

#include <cmath>
#include <cstring>

namespace playertest {

using namespace platform::media;

void LiveValueCompositor::startRequest(RequestPtr request) {
    // The wait comes before the level is loaded, so a slow frame shows the level as it stands
    // after the delay.
    if (drawMs_ > 0) QThread::msleep(drawMs_);
    PixelBufferPtr out = request->renderContext()->newPixelBuffer();
    const int level = level_->load();
    for (int y = 0; y < out->height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(out->row(y));
        for (int x = 0; x < out->width(); ++x)
            row[x] = 0xff000000u | uint32_t(level) << 16 | uint32_t(level) << 8 | uint32_t(level);
    }
    // Written after the fill, over its first pixel: 1/30 s is 33.3 ms and is stored as 33.
    const auto ms = uint32_t(std::llround(request->compositionTime().seconds() * 1000));
    *reinterpret_cast<uint32_t*>(out->row(0)) = 0xff000000u | (ms & 0xffffffu);
    request->finishWithComposedVideoFrame(out);
}

VideoCompositionPtr liveValueComposition(Time duration, std::shared_ptr<std::atomic<int>> level,
                                         Time frameDuration, int drawMs) {
    auto video = std::make_shared<VideoComposition>();
    video->renderSize = QSizeF(32, 24);
    video->frameDuration = frameDuration;
    auto instruction = std::make_shared<VideoCompositionInstruction>();
    instruction->range = {Time::zero(), duration};
    instruction->requiredTrackIDs = std::vector<TrackID>{};
    video->instructions.push_back(instruction);
    video->customVideoCompositorFactory = [level, drawMs] {
        return std::make_shared<LiveValueCompositor>(level, drawMs);
    };
    return video;
}

std::shared_ptr<MutableComposition> emptyComposition(Time duration) {
    auto composition = std::make_shared<MutableComposition>();
    composition->addMutableTrack(MediaType::video)->insertEmptyTimeRange({Time::zero(), duration});
    return composition;
}

int drawnMilliseconds(const PixelBuffer& frame) {
    return int(*reinterpret_cast<const uint32_t*>(frame.row(0)) & 0xffffffu);
}

// Row 1, because row 0 starts with the time; one byte is enough, as red, green and blue are equal.
int drawnLevel(const PixelBuffer& frame) {
    return int(frame.row(1)[0]);
}

}  // namespace playertest
