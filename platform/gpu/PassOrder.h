#pragma once
// The order a command buffer's render passes run in.
//
// A software rasteriser runs the passes queued so far in the background, but a pass that samples
// a texture drawn by a queued pass has to wait until everything queued is finished: the rasteriser
// drains and the thread feeding it idles. A frame that draws each layer into a picture of its own
// and lays it over the output right away waits once per layer. Run in dependency levels instead
// (every picture that only needs what was there before the buffer, then everything that samples
// those, and so on) it waits once per level. The passes nothing in the buffer samples (the
// output's) go last, together: a wait then drains only the small pictures, and the output is drawn
// in one scene of the rasteriser instead of one between each two levels.
//
// Each pass still runs after every pass it samples the target of, draws over the target of, or
// whose input it draws into, so every pass draws exactly what it drew in recording order.

#include <cstddef>
#include <vector>

namespace platform::gpu {

// What one pass touches, by texture identity.
struct PassUse {
    const void* target = nullptr;    // drawn into
    std::vector<const void*> reads;  // sampled
};

// The indices of uses in the order to run them. A null use is work of unknown reach: it keeps its
// place, with all before it run before it and all after it after it.
std::vector<size_t> orderPasses(const std::vector<const PassUse*>& uses);

}  // namespace platform::gpu
