#pragma once
// A limit on how many frames are decoded at once across many frame pipelines, so that a grid of
// small looping previews shares a few decoders' worth of work instead of each decoding at full
// rate. A pipeline takes a token for each frame it decodes and gives it back right after.
//
// Threads: any thread.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace platform::media {

class DecoderBudget {
  public:
    explicit DecoderBudget(int tokens);
    // The budget shared by the application's preview players: half the processor's cores, at
    // least two.
    static std::shared_ptr<DecoderBudget> shared();

    // Waits for a token. False, without one, when stop() says to give up waiting.
    bool acquire(const std::function<bool()>& stop = {});
    void release();
    // Wakes waiters so that they check their stop condition.
    void wakeAll();

    int capacity() const { return capacity_; }
    // Tokens in use now, and the most ever in use at once (for tests and benchmarks).
    int inUse() const;
    int peakInUse() const;

    // Holds one token for its lifetime.
    class Token {
      public:
        Token(DecoderBudget* budget, const std::function<bool()>& stop = {});
        ~Token();
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        bool held() const { return held_; }

      private:
        DecoderBudget* budget_;
        bool held_ = false;
    };

  private:
    const int capacity_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    int inUse_ = 0;
    int peak_ = 0;
};

}  // namespace platform::media
