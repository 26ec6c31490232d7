/*
 * Collects named steps and runs them on a pool of threads that all draw from one shared counter. A
 * failing step is reported and makes the result false, but the others still run.
 */
#include "Jobs.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace content {

void Jobs::add(const QString& name, std::function<bool()> step) {
    steps_.emplace_back(name, std::move(step));
}

bool Jobs::run(int threads) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        // next++ hands out each index once, so no step runs twice and a thread that finishes early
        // takes the next one.
        for (size_t i = next++; i < steps_.size(); i = next++) {
            if (!steps_[i].second()) {
                fprintf(stderr, "lumvik-content: %s failed\n", qPrintable(steps_[i].first));
                ok = false;
            }
        }
    };
    std::vector<std::thread> pool;
    // With 8 threads and 3 steps, 3 threads start; with none asked for, or no steps, one still
    // does.
    const int count = std::max(1, std::min<int>(threads, int(steps_.size())));
    for (int i = 0; i < count; ++i) pool.emplace_back(worker);
    // The workers use next and ok by reference, so they must all end before this function returns.
    for (auto& thread : pool) thread.join();
    return ok;
}

}  // namespace content
