#pragma once
// Ends what takes long to end (a player's frame pipeline: its threads joined, its decoders and
// compositor freed) on a thread of its own, so the GUI thread that lets go of it does not wait.
//
// What is handed over must no longer call back into anything the caller frees. The teardowns
// still under way are waited for as the application object starts to go, before Qt takes down
// what they may still use; once it is going, or before there is one, a teardown runs at once on
// the caller's thread.

#include <functional>
#include <memory>

namespace platform::media {

void tearDownAside(std::function<void()> teardown);

template <typename T>
void destroyAside(std::unique_ptr<T> object) {
    if (!object) return;
    tearDownAside([owned = std::shared_ptr<T>(std::move(object))]() mutable { owned.reset(); });
}

}  // namespace platform::media
