#pragma once
// The frames of one composition video track, by composition time. One decoder per source file,
// exact seeks (the frame shown at a time is the last one that starts at or before it), a small
// cache of recent frames, and decoding ahead on a worker thread while frames are asked for in
// increasing order. Frames are BGRA in the source's coded orientation (the track's preferred
// transform is the consumer's to apply). frameAt may be called from one thread at a time.

#include <QSize>
#include <QString>
#include <memory>

#include "platform/media/MutableComposition.h"
#include "platform/media/PixelBuffer.h"

namespace platform::media {

class FrameSource {
  public:
    struct Options {
        QSize outputSize;       // frames scaled to this size; empty = the coded size
        int cacheCapacity = 4;  // recent frames kept for re-seeks
        int decodeAhead = 3;    // frames decoded ahead in sequential use; 0 = no worker
    };
    struct Frame {
        PixelBufferPtr buffer;  // null in an empty segment, outside the track, or on error
        Time assetTime = Time::invalid();  // when the frame starts in its asset
    };

    // Takes a snapshot of the track's segments: later edits of the track are not seen.
    explicit FrameSource(const CompositionTrack& track);
    FrameSource(const CompositionTrack& track, Options options);
    ~FrameSource();
    FrameSource(const FrameSource&) = delete;
    FrameSource& operator=(const FrameSource&) = delete;

    Frame frameAt(Time compositionTime);
    // The first failure to open or decode a source (empty when none): one plain line.
    QString error() const;
    // Decoder statistics for tests and benchmarks: frames decoded, seeks made.
    int decodedFrameCount() const;
    int seekCount() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::media
