#pragma once
// A video frame in memory: 8-bit BGRA (premultiplied alpha), rows padded to 64 bytes. Frames cross
// threads as immutable, reference-counted values once their producer has filled them; a pool
// hands out buffers of one size and takes them back when the last reference goes.

#include <QImage>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::media {

class PixelBuffer {
  public:
    // Every byte 0 (padding included).
    PixelBuffer(int width, int height);
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int bytesPerRow() const { return bytesPerRow_; }
    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    uint8_t* row(int y) { return bytes_.get() + size_t(y) * size_t(bytesPerRow_); }
    const uint8_t* row(int y) const { return bytes_.get() + size_t(y) * size_t(bytesPerRow_); }

    // Whether every pixel's alpha is 255, as its producer says (false when it does not know).
    // Set before the frame is shared, like its bytes.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }

    // A QImage over the same bytes (no copy); valid while this buffer lives.
    QImage wrap() const;
    // A deep copy as a QImage (premultiplied ARGB32, which is BGRA in memory on little-endian).
    QImage toImage() const;
    // A buffer holding a copy of image, converted to premultiplied ARGB32.
    static std::shared_ptr<PixelBuffer> fromImage(const QImage& image);

  private:
    struct FreeBytes {
        size_t mapped;  // the length of a mapping of its own; 0 (as made by default) for the heap
        void operator()(uint8_t* bytes) const;
    };
    int width_, height_, bytesPerRow_;
    std::unique_ptr<uint8_t[], FreeBytes> bytes_;
    bool opaque_ = false;
};

using PixelBufferPtr = std::shared_ptr<PixelBuffer>;

// Reuses buffers of one size; at most `capacity` idle buffers are kept.
class PixelBufferPool : public std::enable_shared_from_this<PixelBufferPool> {
  public:
    static std::shared_ptr<PixelBufferPool> make(int width, int height, int capacity = 8);
    // A buffer of the pool's size; its contents are whatever the last user left.
    PixelBufferPtr acquire();
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    PixelBufferPool(int width, int height, int capacity);
    void giveBack(PixelBuffer* buffer);

    int width_, height_, capacity_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<PixelBuffer>> idle_;
};

}  // namespace platform::media
