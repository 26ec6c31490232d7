#include "platform/gpu/PassOrder.h"

#include <algorithm>
#include <numeric>

namespace platform::gpu {

namespace {

bool samples(const PassUse& pass, const void* texture) {
    return std::find(pass.reads.begin(), pass.reads.end(), texture) != pass.reads.end();
}

}  // namespace

std::vector<size_t> orderPasses(const std::vector<const PassUse*>& uses) {
    const size_t count = uses.size();
    std::vector<size_t> order;
    order.reserve(count);
    // A pass's level: one past every pass whose target it samples, at least that of every pass
    // it must stay behind otherwise. Running by level, then recording order, keeps every such
    // pass behind the ones it depends on.
    std::vector<int> level(count, 0);
    size_t runStart = 0;
    const auto placeRun = [&](size_t end) {
        std::vector<size_t> run(end - runStart);
        std::iota(run.begin(), run.end(), runStart);
        std::stable_sort(run.begin(), run.end(),
                         [&](size_t a, size_t b) { return level[a] < level[b]; });
        order.insert(order.end(), run.begin(), run.end());
    };
    for (size_t i = 0; i < count; ++i) {
        if (!uses[i]) {
            placeRun(i);
            order.push_back(i);
            runStart = i + 1;
            continue;
        }
        const PassUse& pass = *uses[i];
        for (size_t j = runStart; j < i; ++j) {
            const PassUse& before = *uses[j];
            if (samples(pass, before.target))
                level[i] = std::max(level[i], level[j] + 1);
            else if (before.target == pass.target || samples(before, pass.target))
                level[i] = std::max(level[i], level[j]);
        }
    }
    placeRun(count);
    return order;
}

}  // namespace platform::gpu
