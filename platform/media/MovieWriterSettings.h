#pragma once
// What a MovieWriter produces: container, H.264 video and AAC sound parameters. Value types.

#include <QByteArray>
#include <optional>

#include "platform/media/Time.h"

namespace platform::media {

enum class MovieContainer {
    quickTimeMovie,  // .mov
    m4a,             // MPEG-4 audio (.m4a); sound only
};

struct VideoEncoding {
    int width = 0;                           // even
    int height = 0;                          // even
    Time frameDuration = Time::make(1, 30);  // nominal; tags the frame rate
    int crf = 18;
    QByteArray preset = "veryfast";  // x264 preset
    int threads = 0;                 // x264 threads; 0 lets x264 choose
    // The colours the frames are tagged with, as FFmpeg's codes (AVColorPrimaries,
    // AVColorTransferCharacteristic, AVColorSpace); BT.709, as the converted buffers are. Frames
    // passed on from a source keep the source's.
    int colourPrimaries = 1;
    int colourTransfer = 1;
    int colourMatrix = 1;
};

struct AudioEncoding {
    int sampleRate = 44100;
    int channels = 2;
    int bitRate = 192000;
};

struct MovieWriterSettings {
    MovieContainer container = MovieContainer::quickTimeMovie;
    std::optional<VideoEncoding> video;
    std::optional<AudioEncoding> audio;
};

// The size rounded down to even numbers, at least 2 by 2 (H.264 in 4:2:0 needs even sizes).
inline int evenDimension(int n) {
    return n < 2 ? 2 : n & ~1;
}

}  // namespace platform::media
