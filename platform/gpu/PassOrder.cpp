#include "platform/gpu/PassOrder.h"

#include <algorithm>

namespace platform::gpu {

namespace {

bool samples(const PassUse& pass, const void* texture) {
    return std::find(pass.reads.begin(), pass.reads.end(), texture) != pass.reads.end();
}

// Whether a pass must run after one recorded before it: it samples what that one drew, draws over
// it, or draws into what that one samples.
bool mustFollow(const PassUse& pass, const PassUse& before) {
    return samples(pass, before.target) || before.target == pass.target ||
           samples(before, pass.target);
}

void orderRun(const std::vector<const PassUse*>& uses, size_t start, size_t end,
              std::vector<size_t>& order) {
    const size_t count = end - start;
    const auto use = [&](size_t k) -> const PassUse& { return *uses[start + k]; };
    // A feeder draws a picture a later pass of the run samples; the others draw what only the
    // next buffers see (the output, mostly). Feeders run first, by level (one past every feeder
    // they sample), so the rasteriser is waited for once per level and only for small pictures;
    // the rest then run together in recording order, one scene for the output.
    std::vector<int> level(count, 0);
    std::vector<bool> feeds(count, false);
    std::vector<size_t> waitingFor(count, 0);
    for (size_t i = 0; i < count; ++i)
        for (size_t j = 0; j < i; ++j) {
            if (!mustFollow(use(i), use(j))) continue;
            ++waitingFor[i];
            if (samples(use(i), use(j).target)) {
                feeds[j] = true;
                level[i] = std::max(level[i], level[j] + 1);
            } else {
                level[i] = std::max(level[i], level[j]);
            }
        }
    // Feeders before the rest; among feeders, lower levels first; then recording order.
    const auto rank = [&](size_t i) {
        return std::pair(feeds[i] ? 0 : 1, feeds[i] ? level[i] : 0);
    };
    std::vector<bool> placed(count, false);
    for (size_t n = 0; n < count; ++n) {
        size_t next = count;
        for (size_t k = 0; k < count; ++k)
            if (!placed[k] && waitingFor[k] == 0 && (next == count || rank(k) < rank(next)))
                next = k;
        placed[next] = true;
        order.push_back(start + next);
        for (size_t i = next + 1; i < count; ++i)
            if (!placed[i] && mustFollow(use(i), use(next))) --waitingFor[i];
    }
}

}  // namespace

std::vector<size_t> orderPasses(const std::vector<const PassUse*>& uses) {
    const size_t count = uses.size();
    std::vector<size_t> order;
    order.reserve(count);
    // Each run between two pieces of other work is ordered on its own.
    size_t runStart = 0;
    for (size_t end = 0; end <= count; ++end) {
        if (end < count && uses[end]) continue;
        orderRun(uses, runStart, end, order);
        if (end < count) order.push_back(end);
        runStart = end + 1;
    }
    return order;
}

}  // namespace platform::gpu
