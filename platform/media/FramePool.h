#pragma once
// Buffers for FFmpeg's video frames, kept for reuse: the decoders' and the encoder's frames are
// megabytes each, made while the pipeline fills, and those of 2 MB or more are mappings of their
// own (MappedBytes.h). Frames may outlive the pool; their buffers go when the last one is
// released.
//
// Threads: every function may be called from any thread (decoders ask from their own threads).

#include <QSize>
#include <mutex>

struct AVBufferPool;
struct AVCodecContext;
struct AVFrame;

namespace platform::media {

class FramePool {
  public:
    FramePool() = default;
    ~FramePool();
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;

    // Gives frame (its format, width and height set) buffers for its planes: line sizes multiples
    // of 64 bytes, planes 64-byte aligned. False when the format has no planes of its own (a
    // palette, hardware frames) or memory runs out.
    bool allocate(AVFrame* frame);

    // Makes codec take its frames from this pool (where the decoder allows it), which must live
    // as long as the codec context. A frame larger than a decoder may make (FrameSizeLimits.h)
    // gets no memory, here or from FFmpeg: its size is kept in refusedSize().
    void serve(AVCodecContext* codec);
    // The size of the first frame refused; empty when none was.
    QSize refusedSize() const;

  private:
    // Planes of frame's format, lines lineSizes apart, rows padded to height; false when frame's
    // format is not one this pool lays out.
    bool allocate(AVFrame* frame, const int lineSizes[4], int height);
    static int getBuffer(AVCodecContext* codec, AVFrame* frame, int flags);

    mutable std::mutex mutex_;
    AVBufferPool* pool_ = nullptr;
    QSize refused_;
    size_t size_ = 0;  // of each buffer of pool_
};

}  // namespace platform::media
