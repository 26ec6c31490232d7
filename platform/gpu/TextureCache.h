#pragma once
// Gives a video frame (a BGRA PixelBuffer) a BGRA8Unorm texture that filters read and draw into.
//
// GL cannot share the frame's memory, so the cache stands in for sharing:
// - the first texture asked for one frame uploads the frame's bytes (on the render thread, in
//   order with the other work); later asks for the same frame give the same texture, so draws
//   into it accumulate on the GPU;
// - synchronize() copies the texture back into the frame, after every draw committed before,
//   and lends the texture to the next frame of its size. Call it before handing an output frame
//   on: a frame handed on is complete first; asked for again, it is uploaded again.
// A frame is known by its reference: a pooled buffer acquired again is a new frame and gets a
// fresh upload (into a texture of a frame gone since, when there is one of its size: no new GL
// storage per frame). While a frame has a texture here, its bytes must change only through the GPU
// (frames are immutable values once filled; output frames are written by synchronize).
//
// Threads: every function may be called from any thread.

#include <QRegion>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gpu/Device.h"
#include "platform/gpu/Texture.h"
#include "platform/media/PixelBuffer.h"

namespace platform::gpu {

class TextureCache {
  public:
    // nullptr when the device has no GPU.
    static std::shared_ptr<TextureCache> make(Device& device);

    enum class Contents {
        upload,   // a new texture holds the frame's bytes
        discard,  // the caller overwrites all of it first (an output cleared before drawing)
    };
    // The frame's texture, or nullptr for an empty frame or one larger than the GPU allows.
    // contents says what a texture new to this frame holds; an existing one is left as it is.
    std::shared_ptr<Texture> texture(const platform::media::PixelBufferPtr& pixelBuffer,
                                     Contents contents = Contents::upload);
    // Copies the frame's texture back into the frame once the work committed before has run
    // (waits). False when this cache made no texture for the frame.
    bool synchronize(const platform::media::PixelBufferPtr& pixelBuffer);

    // A frame whose bytes stay its picture while the GPU draws over parts of it: each draw first
    // lends the GPU the part it covers, and synchronize() writes back only the parts lent, so a
    // frame mostly filled on the CPU goes up and comes back only where the GPU draws. Its bytes
    // outside the lent parts may still change on the CPU; inside them, only through the GPU.
    void hold(const platform::media::PixelBufferPtr& frame);
    // The held frame's texture with part (x right, y down from the top row) lent to the GPU: what
    // of it was not lent before is uploaded first, from the frame's bytes. A frame on the GPU
    // whole gives its texture as it is; one this cache does not know, or no texture, nullptr.
    std::shared_ptr<Texture> lend(const platform::media::PixelBufferPtr& frame, const QRect& part);
    // Forgets every frame; their next texture() uploads again.
    void flush();
    // Makes textures for count frames of that size to come (their GL storage at once, see
    // Texture::prepare), unless spare ones are there already.
    void prepare(int width, int height, int count);
    // Textures kept for frames to come (for tests).
    size_t spareTextureCount() const;

  private:
    explicit TextureCache(Device& device) : device_(device) {}

    struct Entry {
        std::weak_ptr<platform::media::PixelBuffer> frame;
        std::shared_ptr<Texture> texture;  // null for a held frame nothing was lent of yet
        bool held = false;
        QRegion lent;  // of a held frame
    };
    // A spare texture of that size, or a new one; nullptr when none can be made.
    std::shared_ptr<Texture> takeTextureLocked(int width, int height);
    void pruneLocked();
    std::shared_ptr<Texture> makeFrameTexture(int width, int height);

    Device& device_;
    mutable std::mutex mutex_;
    std::map<const platform::media::PixelBuffer*, Entry> entries_;
    // Of frames gone or finished, and made ahead (prepare): the next frames of their size take
    // them.
    std::vector<std::shared_ptr<Texture>> spare_;
};

}  // namespace platform::gpu
