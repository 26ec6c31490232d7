#pragma once
// BGRA pixel buffers into the encoder's frames: yuv420p of one size, BT.709 in video range,
// scaled when the buffer's size differs. Frames are reference counted and come back to the
// converter for reuse when their last holder lets go. convert() is for one thread at a time;
// frames may be released on any thread.

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/media/FramePool.h"
#include "platform/media/PixelBuffer.h"

struct AVFrame;
struct SwsContext;

namespace platform::media {

using VideoFramePtr = std::shared_ptr<AVFrame>;

class FrameConverter : public std::enable_shared_from_this<FrameConverter> {
  public:
    static std::shared_ptr<FrameConverter> make(int width, int height);
    ~FrameConverter();
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    // The picture of buffer as a frame of the converter's size; null with *error.
    VideoFramePtr convert(const PixelBuffer& buffer, QString* error);

  private:
    FrameConverter(int width, int height);
    void giveBack(AVFrame* frame);

    int width_, height_;
    SwsContext* scaler_ = nullptr;
    int sourceWidth_ = 0, sourceHeight_ = 0;
    std::mutex mutex_;
    std::vector<AVFrame*> idle_;
    FramePool buffers_;
};

}  // namespace platform::media
