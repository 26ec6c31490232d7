/*
 * Makes zeroed memory straight from the kernel and lends it to FFmpeg, whose last reference unmaps
 * it.
 */
#include "platform/media/MappedBytes.h"

#include <sys/mman.h>

extern "C" {
#include <libavutil/buffer.h>
}

namespace platform::media {

uint8_t* mapFilled(size_t size) {
    if (size == 0) return nullptr;
    void* bytes = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    // mmap() signals failure with MAP_FAILED, not null.
    return bytes == MAP_FAILED ? nullptr : static_cast<uint8_t*>(bytes);
}

void unmapFilled(uint8_t* bytes, size_t size) {
    if (bytes) munmap(bytes, size);
}

AVBufferRef* mappedBuffer(size_t size) {
    uint8_t* bytes = mapFilled(size);
    if (!bytes) return nullptr;
    // munmap() needs the size, which the free callback is not given, so it travels as the opaque
    // pointer.
    AVBufferRef* buffer = av_buffer_create(
        bytes, size,
        [](void* opaque, uint8_t* data) { unmapFilled(data, reinterpret_cast<size_t>(opaque)); },
        reinterpret_cast<void*>(size), 0);
    // Without a buffer the callback never runs.
    if (!buffer) unmapFilled(bytes, size);
    return buffer;
}

}  // namespace platform::media
