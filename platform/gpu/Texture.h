#pragma once
// A 2-D texture of 8-bit premultiplied RGBA that filters sample and draw into.
//
// One convention for the whole GPU layer: row 0 is the TOP of the picture, in uploaded bytes, in
// read-backs and on screen; texture coordinate v 0 is the top row; gl_FragCoord.y grows
// downwards. (GL itself counts rows from the bottom; the vertex function flips y so that GL's
// memory row 0 is our top row and no CPU side ever flips.)
//
// The pixel format says which byte order uploads and read-backs use. A BGRA8Unorm texture is
// stored as B, G, R, A where the driver can (RenderThread::storesBgra), so video frames go up and
// come back as they are; otherwise as GL_RGBA8 with the channels swapped on the way. Either way
// it samples with its colours in the right channels.
//
// Threads: width, height and format are fixed and readable anywhere. replaceRegion and the
// read-backs may be called from any thread; they go through the render thread in order with
// the work committed before them. GL names exist only on the render thread. New textures hold
// transparent black.

#include <QImage>
#include <QRect>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

namespace platform::media {
class PixelBuffer;
}

namespace platform::gpu {

class RenderThread;

enum class PixelFormat {
    RGBA8Unorm,  // bytes R, G, B, A: image textures
    BGRA8Unorm,  // bytes B, G, R, A: render targets and video frames
};

struct TextureDescriptor {
    PixelFormat pixelFormat = PixelFormat::RGBA8Unorm;
    int width = 0;
    int height = 0;
};

class Texture : public std::enable_shared_from_this<Texture> {
  public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat pixelFormat() const { return pixelFormat_; }
    QString label;

    // Replaces the whole contents with bytes in this texture's pixel format, row 0 at the top,
    // bytesPerRow apart (at least width * 4). The bytes are copied before this returns; the
    // upload runs on the render thread after the work committed before it. Never waits.
    void replaceRegion(const void* bytes, int bytesPerRow);
    // Same, from a picture of this texture's size in any format (converted to premultiplied
    // RGBA first). False, with a log line, when the size differs or the image is null.
    bool replaceRegion(const QImage& image);
    // Same, from a frame of this texture's size in its pixel format (another size uploads
    // nothing). Where the texture is stored in the frame's byte order the upload reads the frame
    // itself, which it keeps until then: the frame's bytes must not change any more.
    void replaceRegion(std::shared_ptr<const platform::media::PixelBuffer> frame);
    // Replaces only part (x right, y down from the top row) with the same part of frame, a frame
    // of this texture's size in its pixel format; the rest stays. As above, the upload may read
    // the frame itself: the bytes of that part must not change until it has run.
    void replacePart(std::shared_ptr<const platform::media::PixelBuffer> frame, const QRect& part);

    // The contents once every draw committed before has run (waits): premultiplied RGBA8888
    // (Format_RGBA8888_Premultiplied), row 0 at the top. A null image when the GPU is missing.
    QImage toImage() const;
    // The contents written into a BGRA pixel buffer of the same size (waits, like toImage).
    // False when the sizes differ or the GPU is missing.
    bool readInto(platform::media::PixelBuffer& pixelBuffer) const;
    // Same, for these parts only (x right, y down from the top row); the rest of the pixel
    // buffer is left as it is.
    bool readInto(platform::media::PixelBuffer& pixelBuffer, std::span<const QRect> parts) const;

    // A number that changes whenever work that writes the contents is encoded (a render pass into
    // it, an upload) and that no other texture ever had: equal numbers mean the same contents,
    // once the work committed so far has run. Lets a caller keep what it drew earlier.
    std::uint64_t contentGeneration() const { return generation_.load(std::memory_order_relaxed); }
    // Called by whatever encodes a write of the contents.
    void noteContentWritten();

    // Whether every pixel is opaque (alpha 1) once the work encoded so far has run. Only a
    // writer knows: it says so after its write (markOpaque), and any later write forgets it.
    // Lets a draw that is opaque itself replace what an opaque texture holds instead of blending
    // over it: the same pixels, for a tenth less work on a software driver.
    bool isOpaque() const;
    void markOpaque();

    // Makes the GL storage on the render thread now (after the work committed before) rather
    // than at first use; never waits. Storage is megabytes the process has not touched, tens of
    // milliseconds to make: a texture that will be drawn into soon is best made while the
    // render thread has nothing else to do.
    void prepare();

    // Render thread only: the GL texture and a framebuffer with it as colour attachment 0,
    // made on first use. 0 when GL could not make them.
    unsigned glTexture();
    unsigned glFramebuffer();

  private:
    friend class Device;
    Texture(std::weak_ptr<RenderThread> thread, const TextureDescriptor& descriptor);
    // New storage starts transparent, unless clear is false: a whole upload comes next.
    void create(bool clear = true);
    // Render thread: the whole texture, or part of it, from pixels in its stored order, rows
    // pixelsPerRow apart, the first the part's top left.
    void upload(const void* pixels, int pixelsPerRow);
    void upload(const void* pixels, int pixelsPerRow, const QRect& part);
    // Copies part of bytes (rows bytesPerRow apart, in a frame of this texture's size) in the
    // texture's order and posts its upload.
    void postCopy(RenderThread& thread, const uint8_t* bytes, int bytesPerRow, const QRect& part);

    std::weak_ptr<RenderThread> thread_;
    int width_;
    int height_;
    PixelFormat pixelFormat_;
    bool storedBgra_ = false;  // held as B, G, R, A on the GPU
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    bool created_ = false;
    std::atomic<std::uint64_t> generation_;
    std::atomic<std::uint64_t> opaqueGeneration_{0};  // the contents marked opaque
};

}  // namespace platform::gpu
