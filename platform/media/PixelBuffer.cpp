/*
 * Allocates frames either as mappings of their own or on the heap, copies them to and from QImage,
 * and recycles them through a pool. A pooled buffer travels from the idle list to a shared pointer
 * whose deleter returns it.
 */
#include "platform/media/PixelBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/media/MappedBytes.h"

namespace platform::media {

// The length stored beside the pointer tells how the bytes were obtained, so each kind is released
// by its matching call.
void PixelBuffer::FreeBytes::operator()(uint8_t* bytes) const {
    if (mapped)
        unmapFilled(bytes, mapped);
    else
        std::free(bytes);
}

// Negative sizes become 0. Rows round up to 64 bytes: 17 pixels are 68 bytes and take 128.
PixelBuffer::PixelBuffer(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bytesPerRow_((width_ * 4 + 63) / 64 * 64) {
    const size_t size = size_t(bytesPerRow_) * size_t(height_);
    // A frame is megabytes: a mapping of its own (see MappedBytes.h).
    if (size >= kOwnMappingFrom) {
        // A failed mapping is not an error; the heap is tried next.
        if (uint8_t* bytes = mapFilled(size)) {
            bytes_ = std::unique_ptr<uint8_t[], FreeBytes>(bytes, FreeBytes{size});
            return;
        }
    }
    // 64 bytes, like the rows.
    bytes_.reset(
        static_cast<uint8_t*>(std::aligned_alloc(64, std::max<size_t>((size + 63) / 64 * 64, 64))));
    if (!bytes_) throw std::bad_alloc();
    std::memset(bytes_.get(), 0, size);
}

QImage PixelBuffer::wrap() const {
    return QImage(bytes_.get(), width_, height_, bytesPerRow_, QImage::Format_ARGB32_Premultiplied);
}

QImage PixelBuffer::toImage() const {
    return wrap().copy();
}

PixelBufferPtr PixelBuffer::fromImage(const QImage& image) {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto buffer = std::make_shared<PixelBuffer>(source.width(), source.height());
    const size_t rowBytes = size_t(source.width()) * 4;
    // Row by row, because QImage and PixelBuffer may pad their rows differently.
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(buffer->row(y), source.constScanLine(y), rowBytes);
    return buffer;
}

// The pool must be owned by a shared_ptr, since acquire() relies on weak_from_this().
std::shared_ptr<PixelBufferPool> PixelBufferPool::make(int width, int height, int capacity) {
    return std::shared_ptr<PixelBufferPool>(new PixelBufferPool(width, height, capacity));
}

PixelBufferPool::PixelBufferPool(int width, int height, int capacity)
    : width_(width), height_(height), capacity_(capacity) {}

PixelBufferPtr PixelBufferPool::acquire() {
    std::unique_ptr<PixelBuffer> buffer;
    {
        // Locked only to take an idle buffer; allocating a new one happens outside.
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            buffer = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    if (!buffer) buffer = std::make_unique<PixelBuffer>(width_, height_);
    // The pool may be gone when the last user lets go; then the buffer is simply freed.
    std::weak_ptr<PixelBufferPool> pool = weak_from_this();
    return PixelBufferPtr(buffer.release(), [pool](PixelBuffer* released) {
        if (auto owner = pool.lock())
            owner->giveBack(released);
        else
            delete released;
    });
}

// Takes ownership of the raw pointer: kept while there is room, otherwise deleted.
void PixelBufferPool::giveBack(PixelBuffer* buffer) {
    std::lock_guard lock(mutex_);
    if (int(idle_.size()) < capacity_)
        idle_.emplace_back(buffer);
    else
        delete buffer;
}

}  // namespace platform::media
