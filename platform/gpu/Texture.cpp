/*
 * Keeps a GL texture, and the framebuffer for drawing into and reading from it, behind calls that
 * may come from other threads. Writes are checked on the calling thread, given a new content
 * generation and posted to the render thread, where upload carries them out; reads go through
 * runSync and block until the pixels are there. The GL objects are made by create at their first
 * use on the render thread. storedBgra_, fixed at construction, decides whether blue-first bytes
 * pass through unchanged or have red and blue swapped on the way.
 */
#include "platform/gpu/Texture.h"

#include <GLES3/gl3.h>
// After gl3.h, whose types it uses.
#include <GLES2/gl2ext.h>

#include <QDebug>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/foundation/UnpooledImage.h"
#include "platform/gpu/RenderThread.h"
#include "platform/media/PixelBuffer.h"

namespace platform::gpu {

namespace {

// RGBA <-> BGRA: the same swap both ways. Whole pixels at a time, which the compiler turns
// into vector code: a frame's swap costs a fraction of a millisecond, not several.
void swapRedBlue(uint8_t* pixels, int count) {
    for (int i = 0; i < count; ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, pixels + 4 * i, 4);
        // On a little-endian machine the bytes 11 22 33 44 (hex) load as 0x44332211. The mask
        // keeps 0x44002200, the shifts move 0x33 down and 0x11 up, and 0x44112233 is stored as 33
        // 22 11 44.
        pixel = (pixel & 0xff00ff00u) | ((pixel >> 16) & 0xffu) | ((pixel & 0xffu) << 16);
        std::memcpy(pixels + 4 * i, &pixel, 4);
    }
}

// Shared by all textures, so no two contents ever carry the same number.
std::atomic<std::uint64_t> lastGeneration{0};

}  // namespace

// Makes no GL call, so a texture can be constructed on any thread. If the render thread is already
// gone, storedBgra_ stays false.
Texture::Texture(std::weak_ptr<RenderThread> thread, const TextureDescriptor& descriptor)
    : thread_(std::move(thread)),
      width_(descriptor.width),
      height_(descriptor.height),
      pixelFormat_(descriptor.pixelFormat),
      generation_(++lastGeneration) {
    const auto started = thread_.lock();
    storedBgra_ = pixelFormat_ == PixelFormat::BGRA8Unorm && started && started->storesBgra();
}

// The callers in this file do this before they post the upload, so the number changes when a write
// is queued, not when it reaches the GPU. Relaxed order is enough for a number that only
// identifies contents and does not publish the pixels.
void Texture::noteContentWritten() {
    generation_.store(++lastGeneration, std::memory_order_relaxed);
}

// The opaque mark is tied to one generation, so a later write drops it without a reset: marked at
// 7, the texture stops being opaque once a write makes it 8.
bool Texture::isOpaque() const {
    return opaqueGeneration_.load(std::memory_order_relaxed) == contentGeneration();
}

// Must come after the noteContentWritten of the contents it describes, or that call drops the mark
// again.
void Texture::markOpaque() {
    opaqueGeneration_.store(contentGeneration(), std::memory_order_relaxed);
}

Texture::~Texture() {
    if (!created_) return;
    // The names are copied because the posted closure runs after this object is gone;
    // shared_from_this cannot be used in a destructor.
    const GLuint texture = texture_, framebuffer = framebuffer_;
    auto release = [texture, framebuffer] {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (texture) glDeleteTextures(1, &texture);
    };
    auto thread = thread_.lock();
    if (!thread) return;  // the context is gone, and its objects with it
    if (thread->isCurrentThread())
        release();
    else
        thread->post([release](RenderContext&) { release(); });
}

// Needs the render thread. It may be reached in the middle of other GL work through glTexture or
// glFramebuffer, so the texture and framebuffer bindings are saved and put back.
void Texture::create(bool clear) {
    // Set before anything can fail, so a texture that cannot be drawn into is not made again on
    // each use.
    created_ = true;
    GLint previousTexture = 0, previousFramebuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (storedBgra_)  // no immutable BGRA storage in GLES 3.0
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width_, height_, 0, GL_BGRA_EXT,
                     GL_UNSIGNED_BYTE, nullptr);
    else
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width_, height_);
    // The default minifying filter expects mipmaps, and with this single level the texture would
    // be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        qWarning().noquote() << QStringLiteral("GPU: texture \"%1\" of %2x%3 cannot be drawn into")
                                    .arg(label)
                                    .arg(width_)
                                    .arg(height_);
        // The texture itself is kept. A framebuffer name of 0 is what toImage and readInto test
        // for before they read.
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    } else if (clear) {
        // GL leaves new storage undefined; ours starts transparent.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFramebuffer));
}

// Calls glTexture only for its side effect, so the GL objects are made now and not within the
// first draw that needs them. The closure holds the texture alive until then.
void Texture::prepare() {
    if (auto thread = thread_.lock())
        thread->post([self = shared_from_this()](RenderContext&) { self->glTexture(); });
}

unsigned Texture::glTexture() {
    if (!created_) create();
    return texture_;
}

unsigned Texture::glFramebuffer() {
    if (!created_) create();
    return framebuffer_;
}

void Texture::replaceRegion(const void* bytes, int bytesPerRow) {
    // A texture 100 pixels wide needs at least 400 bytes per row. Longer rows are fine, as
    // postCopy leaves their padding behind.
    if (!bytes || bytesPerRow < width_ * 4) {
        qWarning() << "GPU: replaceRegion needs" << width_ * 4 << "bytes per row at least";
        return;
    }
    auto thread = thread_.lock();
    if (!thread) return;
    noteContentWritten();
    postCopy(*thread, static_cast<const uint8_t*>(bytes), bytesPerRow,
             QRect(0, 0, width_, height_));
}

// Does not check `part`: callers pass one that lies inside the texture and the source.
void Texture::postCopy(RenderThread& thread, const uint8_t* bytes, int bytesPerRow,
                       const QRect& part) {
    // A tight copy in the texture's order, so the caller's bytes may change as soon as this
    // returns. Every byte is written below, so it starts uninitialised.
    const size_t rowBytes = size_t(part.width()) * 4;
    // A shared pointer, because the closure ends up in a std::function, which needs copyable
    // captures.
    std::shared_ptr<uint8_t[]> pixels =
        std::make_shared_for_overwrite<uint8_t[]>(rowBytes * size_t(part.height()));
    // Only a BGRA texture kept in RGBA storage needs the swap. It is done here, on the calling
    // thread, to spare the render thread.
    const bool swap = pixelFormat_ == PixelFormat::BGRA8Unorm && !storedBgra_;
    // For a part of 20x8 at (10, 5) and 400 bytes per row, the first row is read from byte 5 * 400
    // + 4 * 10 = 2040, and its 80 bytes go to the start of the copy.
    for (int y = 0; y < part.height(); ++y) {
        uint8_t* row = pixels.get() + size_t(y) * rowBytes;
        std::memcpy(row, bytes + size_t(part.y() + y) * size_t(bytesPerRow) + 4 * size_t(part.x()),
                    rowBytes);
        if (swap) swapRedBlue(row, part.width());
    }
    thread.post([self = shared_from_this(), pixels = std::move(pixels), part](RenderContext&) {
        self->upload(pixels.get(), part.width(), part);
    });
}

void Texture::replaceRegion(std::shared_ptr<const platform::media::PixelBuffer> frame) {
    replacePart(std::move(frame), QRect(0, 0, width_, height_));
}

void Texture::upload(const void* pixels, int pixelsPerRow) {
    upload(pixels, pixelsPerRow, QRect(0, 0, width_, height_));
}

void Texture::upload(const void* pixels, int pixelsPerRow, const QRect& part) {
    // A first upload of the whole needs no clear before it: the clear would only be waited for.
    if (!created_) create(part != QRect(0, 0, width_, height_));
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Counted in pixels, not bytes, and lets a part be taken out of wider rows. The setting
    // belongs to the whole context, so it goes back to 0 below; otherwise later uploads would step
    // through their rows wrongly.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pixelsPerRow);
    // GL's memory row 0 is our top row, so the part's rows count the same way.
    glTexSubImage2D(GL_TEXTURE_2D, 0, part.x(), part.y(), part.width(), part.height(),
                    storedBgra_ ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The frame must have the size of the whole texture even when the part is small, since the part is
// given in coordinates common to both. A null frame, another size or a part wholly outside is
// ignored without a log line.
void Texture::replacePart(std::shared_ptr<const platform::media::PixelBuffer> frame,
                          const QRect& part) {
    // A 20x20 part at (90, 90) of a 100x100 texture is cut down to 10x10.
    const QRect inside = part.intersected(QRect(0, 0, width_, height_));
    if (!frame || inside.isEmpty() || frame->width() != width_ || frame->height() != height_)
        return;
    auto thread = thread_.lock();
    if (!thread) return;
    noteContentWritten();
    // GL takes the row length in whole pixels, so a frame with 402 bytes per row cannot be
    // uploaded in place and goes through the tight copy, as do frames whose bytes are not stored
    // as they are.
    if (!storedBgra_ || pixelFormat_ != PixelFormat::BGRA8Unorm || frame->bytesPerRow() % 4 != 0) {
        postCopy(*thread, frame->data(), frame->bytesPerRow(), inside);
        return;
    }
    // Stored in the frame's byte order: the upload reads the frame itself.
    thread->post([self = shared_from_this(), frame = std::move(frame), inside](RenderContext&) {
        // Starts at the part's first pixel but steps by the frame's full row. The bytes are read
        // only when this runs, so the frame must keep its contents until then.
        self->upload(frame->row(inside.y()) + 4 * size_t(inside.x()), frame->bytesPerRow() / 4,
                     inside);
    });
}

// A true result does not mean that the upload has run, as it is only posted.
bool Texture::replaceRegion(const QImage& image) {
    if (image.isNull() || image.width() != width_ || image.height() != height_) {
        qWarning().noquote() << QStringLiteral(
                                    "GPU: a %1x%2 image cannot fill texture \"%3\" of %4x%5")
                                    .arg(image.width())
                                    .arg(image.height())
                                    .arg(label)
                                    .arg(width_)
                                    .arg(height_);
        return false;
    }
    // ARGB32 is BGRA in memory on little-endian, which a BGRA texture may store as it is.
    const bool bgra = pixelFormat_ == PixelFormat::BGRA8Unorm;
    // Despite its name, this holds blue-first pixels when the texture is BGRA.
    QImage rgba = platform::foundation::convertedUnpooled(
        image, bgra ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGBA8888_Premultiplied);
    if ((bgra && !storedBgra_) || rgba.bytesPerLine() % 4 != 0 || rgba.isNull()) {
        replaceRegion(rgba.constBits(), int(rgba.bytesPerLine()));
        return true;
    }
    auto thread = thread_.lock();
    if (!thread) return false;
    // Only the direct path needs this here, because the replaceRegion called above does it itself.
    noteContentWritten();
    // The image is shared, not copied: a caller who paints into theirs afterwards detaches it.
    thread->post([self = shared_from_this(), rgba = std::move(rgba)](RenderContext&) {
        self->upload(rgba.constBits(), int(rgba.bytesPerLine() / 4));
    });
    return true;
}

// Called from another thread, this waits behind the uploads and draws already queued, so it sees
// their results. The image is null when the render thread is gone or refuses the work, memory runs
// out, or the texture has no framebuffer.
QImage Texture::toImage() const {
    auto thread = thread_.lock();
    if (!thread) return {};
    QImage image(width_, height_, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) return {};
    // Reading may be the first use of the texture, and then has to make its GL objects.
    auto* self = const_cast<Texture*>(this);
    const bool ran = thread->runSync([self, &image] {
        const GLuint framebuffer = self->glFramebuffer();
        if (!framebuffer) {
            image = QImage();
            return;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glPixelStorei(GL_PACK_ROW_LENGTH, int(image.bytesPerLine() / 4));
        // GL_RGBA gives red first whichever way the texture is stored, which is the byte order of
        // the image's format, so no swap follows.
        glReadPixels(0, 0, self->width_, self->height_, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    });
    return ran ? image : QImage();
}

bool Texture::readInto(platform::media::PixelBuffer& pixelBuffer) const {
    const QRect whole(0, 0, width_, height_);
    return readInto(pixelBuffer, std::span<const QRect>(&whole, 1));
}

// Parts are clipped to the texture, and pixels outside them keep what the buffer held before. The
// call blocks until the render thread has read them all.
bool Texture::readInto(platform::media::PixelBuffer& pixelBuffer,
                       std::span<const QRect> parts) const {
    if (pixelBuffer.width() != width_ || pixelBuffer.height() != height_) {
        qWarning().noquote() << QStringLiteral(
                                    "GPU: texture \"%1\" of %2x%3 cannot be read into a %4x%5 "
                                    "pixel buffer")
                                    .arg(label)
                                    .arg(width_)
                                    .arg(height_)
                                    .arg(pixelBuffer.width())
                                    .arg(pixelBuffer.height());
        return false;
    }
    auto thread = thread_.lock();
    if (!thread) return false;
    std::vector<QRect> inside;
    for (const QRect& part : parts)
        if (const QRect r = part.intersected(QRect(0, 0, width_, height_)); !r.isEmpty())
            inside.push_back(r);
    auto* self = const_cast<Texture*>(this);
    // Stays false both when runSync refuses the work and when there is no framebuffer, so the one
    // test below covers the two cases.
    bool read = false;
    thread->runSync([self, &pixelBuffer, &inside, &read] {
        const GLuint framebuffer = self->glFramebuffer();
        if (!framebuffer) return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        // Makes GL step by the buffer's full row, so each part lands at its own place and the
        // bytes beside it are not touched.
        glPixelStorei(GL_PACK_ROW_LENGTH, pixelBuffer.bytesPerRow() / 4);
        for (const QRect& r : inside)
            glReadPixels(r.x(), r.y(), r.width(), r.height(),
                         self->storedBgra_ ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE,
                         pixelBuffer.row(r.y()) + 4 * size_t(r.x()));
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        read = true;
    });
    if (!read) return false;
    // GL_RGBA left red first in the buffer; the swap makes it blue first, as the GL_BGRA_EXT read
    // does directly. QRect's bottom() is the last row inside the rectangle, hence the inclusive
    // loop.
    if (!storedBgra_)
        for (const QRect& r : inside)
            for (int y = r.top(); y <= r.bottom(); ++y)
                swapRedBlue(pixelBuffer.row(y) + 4 * size_t(r.x()), r.width());
    return true;
}

}  // namespace platform::gpu
