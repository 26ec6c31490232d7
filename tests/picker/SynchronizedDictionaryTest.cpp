/*
 * Checks the dictionary's reads, writes and removals from one thread, then its behaviour when
 * eight threads change, read and walk it at once.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "lumvik/picker/SynchronizedDictionary.h"
#include "lumvik/picker/VXAssetsCollection.h"

using namespace lumvik;

TEST(SynchronizedDictionary, ReadsWritesAndRemovals) {
    SynchronizedDictionary<IndexPath, int> d;
    EXPECT_FALSE(d.value({0, 1}));
    d.setValue({0, 1}, 7);
    d.setValue({1, 0}, 8);
    EXPECT_EQ(d.value({0, 1}), 7);
    d.setValue({0, 1}, std::nullopt);  // none removes
    EXPECT_FALSE(d.value({0, 1}));
    d.removeValue({1, 0});
    int calls = 0;
    d.forEach([&](const IndexPath&, const int&) { ++calls; });
    EXPECT_EQ(calls, 0);
    d.setValue({2, 2}, 1);
    d.removeAll();
    EXPECT_EQ(d.count(), 0u);  // seen at once by the same thread
}

TEST(SynchronizedDictionary, ModifyIsOneStepUnderManyThreads) {
    SynchronizedDictionary<int, int> d;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&d, t] {
            for (int i = 0; i < 2000; ++i) {
                // Reading and adding must happen under one hold of the lock; a separate value and
                // setValue would let two threads read the same number and lose an increment. Each
                // thread hits each of the ten keys 200 times, so a key ends at 1600.
                d.modify(i % 10, [](std::optional<int>& v) { v = v.value_or(0) + 1; });
                d.setValue(100 + t, i);
                (void)d.value(i % 10);
                d.forEach([](const int&, const int&) {});
            }
        });
    for (auto& t : threads) t.join();
    int total = 0;
    for (int k = 0; k < 10; ++k) total += d.value(k).value_or(0);
    EXPECT_EQ(total, 8 * 2000);
    // These keys have one writer each, so the last i remains.
    for (int t = 0; t < 8; ++t) EXPECT_EQ(d.value(100 + t), 1999);
}
