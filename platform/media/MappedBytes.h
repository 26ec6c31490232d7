#pragma once
// Buffers of megabytes as mappings of their own. Memory the process has not used before costs
// the kernel a fault per 4 KB page at its first write, about 13 µs each on a virtual machine:
// some 25 ms for a 1080 x 1920 frame, on whichever thread touches it first. A mapping the kernel
// fills in one call costs about 3 ms for the same frame, comes zeroed, and goes back whole when
// it is freed instead of lingering in the allocator's heaps.

#include <cstddef>
#include <cstdint>

struct AVBufferRef;

namespace platform::media {

// The size from which a buffer is worth a mapping of its own.
constexpr size_t kOwnMappingFrom = size_t(2) << 20;

// size bytes, zeroed and page-aligned; nullptr when the kernel refuses.
uint8_t* mapFilled(size_t size);
// Gives back what mapFilled returned, with the same size.
void unmapFilled(uint8_t* bytes, size_t size);

// An FFmpeg buffer of size bytes over such a mapping (unmapped when its last reference goes);
// nullptr when none can be made.
AVBufferRef* mappedBuffer(size_t size);

}  // namespace platform::media
