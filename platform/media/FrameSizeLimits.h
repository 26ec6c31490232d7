#pragma once
// How large a video's frames may be to be decoded here. A decoder holds several whole frames at
// their coded size whatever size they are handed out at: a 16000 x 16000 frame is 768 MB as the
// decoder makes it, before any scaling. Larger videos are refused with a reason instead.

#include <QSize>
#include <QString>
#include <cstdint>

namespace platform::media {

// 8192 x 8192 pixels (twice 8K's width on each side of a square).
inline constexpr int64_t kMostDecodedPixels = int64_t(8192) * 8192;
// The largest side frames are handed out at: a consumer draws them at its canvas size, and a
// pool of frames of this side still fits in memory.
inline constexpr int kLargestHandedSide = 4096;

// Why frames of this coded size are not decoded; empty when they are.
QString oversizeReason(QSize coded);
// The same for a frame met later than the stream's head (whose size said less): its frames grow.
QString grownReason(QSize coded);

}  // namespace platform::media
