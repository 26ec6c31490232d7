#pragma once
// BGRA pixel buffers into the encoder's frames: yuv420p of one size, BT.709 in video range,
// scaled when the buffer's size differs. A decoder's picture goes in as it is when it already has
// that form, else converted once to it (its colours' matrix kept, in video range). Frames are
// reference counted and come back to the converter for reuse when their last holder lets go.
// convert() is for one thread at a time; frames may be released on any thread.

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
    // A decoder's picture as a frame of the converter's size: its planes shared when it is
    // yuv420p of that size in video range, else a converted copy; null with *error. Only the
    // picture and its colour tags are kept (never the decoder's frame type or side data).
    VideoFramePtr convert(const AVFrame& picture, QString* error);

  private:
    FrameConverter(int width, int height);
    void giveBack(AVFrame* frame);
    // A pooled frame of the converter's size, handed back here when released.
    VideoFramePtr pooledFrame(QString* error);
    bool preparePictureScaler(const AVFrame& picture, QString* error);

    int width_, height_;
    SwsContext* scaler_ = nullptr;
    int sourceWidth_ = 0, sourceHeight_ = 0;
    SwsContext* pictureScaler_ = nullptr;  // for decoders' pictures, of pictureSource_'s form
    int pictureSource_[4] = {};            // width, height, format, full range
    std::mutex mutex_;
    std::vector<AVFrame*> idle_;
    FramePool buffers_;
};

}  // namespace platform::media
