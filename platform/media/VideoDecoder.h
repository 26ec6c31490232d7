#pragma once
// Decodes one video stream of a file in presentation order, positioned exactly: the frame shown
// at a timestamp is the last one that starts at or before it. Frames are converted to BGRA only
// when handed out, or handed out as the decoder made them (see setHandsPictures). Internal to
// the frame source and the export session; one thread at a time.

#include <QSize>
#include <QString>
#include <atomic>
#include <optional>

#include "platform/media/FFmpegUtil.h"
#include "platform/media/FramePool.h"
#include "platform/media/PixelBuffer.h"

struct SwsContext;

namespace platform::media {

class VideoDecoder {
  public:
    struct Frame {
        PixelBufferPtr buffer;             // null when handing pictures
        std::shared_ptr<AVFrame> picture;  // the decoder's own, when handing pictures; read only
        int64_t start = 0;                 // presentation timestamp, stream units
        int64_t coverFrom = 0;    // earliest timestamp it is shown at (the first frame: all)
        int64_t end = INT64_MAX;  // the next frame's start; INT64_MAX for the last frame
    };

    // A negative streamIndex stands for the file's main video stream, found when it opens.
    VideoDecoder(const QString& path, int streamIndex, QSize outputSize, int poolCapacity);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Empty on success, else the reason in one line.
    QString open();
    // On: frames are handed out as the decoder's pictures, at their coded size and format, with
    // no conversion (for a consumer that takes them as they are, such as an encoder). Off by
    // default. Set before the first frame.
    void setHandsPictures(bool on) { handsPictures_ = on; }
    AVRational timeBase() const { return timeBase_; }
    int streamIndex() const { return streamIndex_; }
    // The size frames are handed out at; after opening, the coded size when none was asked for.
    QSize outputSize() const { return outputSize_; }

    // The frame shown at timestamp.
    std::optional<Frame> frameAt(int64_t timestamp);
    // The frame after the last one handed out; nothing past the last frame or on failure.
    std::optional<Frame> nextFrame();

    const QString& error() const { return error_; }
    int decodedFrames() const { return decodedFrames_.load(); }
    int seeks() const { return seeks_.load(); }

  private:
    struct Decoded {
        FramePtr frame;
        int64_t pts = 0;
        bool first = false;  // the stream's first frame
        PixelBufferPtr buffer;
        std::shared_ptr<AVFrame> picture;
    };

    std::optional<Decoded> decodeOne();
    FramePtr receiveFrame();
    // Whether the stream grew past what is decoded here (the pool refused a frame), which fails
    // the decoder for good with the reason in error().
    bool failedGrowing();
    void seekTo(int64_t timestamp);
    bool worthSeeking(int64_t from, int64_t to) const;
    Frame hand(Decoded& decoded);
    void advanceTo(int64_t timestamp);

    QString path_;
    int streamIndex_;
    QSize outputSize_;
    int poolCapacity_;
    bool handsPictures_ = false;
    FormatContextPtr format_;
    FramePool framePool_;  // the decoder's frames; outlives codec_, which draws on it
    CodecContextPtr codec_;
    PacketPtr packet_;
    AVStream* stream_ = nullptr;
    AVRational timeBase_{1, 1};
    int64_t firstPts_ = 0;
    int64_t frameStep_ = 1;  // one frame in stream units, for frames without timestamps
    int64_t lastPts_ = INT64_MIN;
    bool atStart_ = true;      // the next decoded frame is the stream's first
    bool demuxEnded_ = false;  // the decoder has been told the stream ends
    bool ended_ = false;       // no frame follows pending_
    bool grown_ = false;       // a frame came larger than decoded here: every call fails
    std::optional<Decoded> current_, pending_;
    SwsContext* scaler_ = nullptr;
    std::shared_ptr<PixelBufferPool> pool_;
    QString error_;
    std::atomic<int> decodedFrames_{0}, seeks_{0};
};

}  // namespace platform::media
