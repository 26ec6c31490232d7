/*
 * Tests FramePool directly through allocate() and as the source of buffers for a threaded FFmpeg
 * decoder through serve(). The direct tests cover plane layout, reuse of released memory, frames
 * that outlive their pool, and frames the pool turns down. The last test decodes one clip with and
 * without the pool and compares the visible bytes, with decodeAll() also reporting which kind of
 * buffer the frames came in.
 */
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

#include <QFile>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "MediaClips.h"
#include "platform/media/FFmpegUtil.h"
#include "platform/media/FramePool.h"

using namespace platform::media;

namespace {

// Only format and size are set; the frame has no buffers, as supplying them is the job of
// allocate().
FramePtr blankFrame(AVPixelFormat format, int width, int height) {
    FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    return frame;
}

// Every frame of the clip's video as its planes' visible bytes, decoded with frame threads,
// taking buffers from pool when one is given. *fromPool: whether every frame's planes lie in one
// buffer, as the pool lays them out (FFmpeg's own buffers are one per plane).
std::vector<std::vector<uint8_t>> decodeAll(const QString& path, FramePool* pool,
                                            bool* fromPool) {
    *fromPool = true;
    std::vector<std::vector<uint8_t>> frames;
    FormatContextPtr format;
    // openInput() returns an empty string on success. A failure here or below gives an empty list,
    // which the caller notices by the frame count.
    if (!openInput(path, format).isEmpty()) return frames;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0) return frames;
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    CodecContextPtr codec(avcodec_alloc_context3(avcodec_find_decoder(parameters->codec_id)));
    avcodec_parameters_to_context(codec.get(), parameters);
    // The thread settings and the pool have to be in place before avcodec_open2(), which sets up
    // the decoder's threads from them.
    codec->thread_count = 4;
    codec->thread_type = FF_THREAD_FRAME;
    if (pool) pool->serve(codec.get());
    if (avcodec_open2(codec.get(), codec->codec, nullptr) < 0) return frames;
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    auto drain = [&] {
        // The loop ends when the decoder wants more packets or has no more frames.
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            *fromPool = *fromPool && frame->buf[0] && !frame->buf[1];
            std::vector<uint8_t> bytes;
            for (int plane = 0; plane < 3; ++plane) {
                // The planes are taken as 4:2:0, with chroma halved and rounded up: a width of
                // 1081 gives 541 columns. Only visible columns are copied, because the padding up
                // to linesize may differ between the pool's buffers and FFmpeg's.
                const int rows = plane ? (frame->height + 1) / 2 : frame->height;
                const int columns = plane ? (frame->width + 1) / 2 : frame->width;
                for (int y = 0; y < rows; ++y) {
                    const uint8_t* row = frame->data[plane] + ptrdiff_t(y) * frame->linesize[plane];
                    bytes.insert(bytes.end(), row, row + columns);
                }
            }
            frames.push_back(std::move(bytes));
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream) avcodec_send_packet(codec.get(), packet.get());
        av_packet_unref(packet.get());
        drain();
    }
    // The null packet starts the flush. Frames held back for reordering or still in the frame
    // threads come out only after it, so without it the last ones would be lost.
    avcodec_send_packet(codec.get(), nullptr);
    drain();
    return frames;
}

}  // namespace

TEST(FramePoolTest, PlanesAreAlignedApartAndZeroed) {
    FramePool pool;
    // 1082 is no multiple of 64, so the strides must be padded: at least 1088 for luma, and at
    // least 576 for the 541 columns of chroma.
    FramePtr frame = blankFrame(AV_PIX_FMT_YUV420P, 1082, 1920);
    ASSERT_TRUE(pool.allocate(frame.get()));
    ASSERT_TRUE(frame->buf[0]);
    for (int plane = 0; plane < 3; ++plane) {
        ASSERT_NE(frame->data[plane], nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(frame->data[plane]) % 64, 0u) << plane;
        EXPECT_EQ(frame->linesize[plane] % 64, 0) << plane;
        EXPECT_GE(frame->linesize[plane], plane ? 541 : 1082) << plane;
    }
    EXPECT_EQ(frame->data[3], nullptr);
    // Each plane has to start at or after the end of the one before, its stride times its rows;
    // chroma has 1920 / 2 = 960 rows.
    EXPECT_GE(frame->data[1], frame->data[0] + ptrdiff_t(frame->linesize[0]) * 1920);
    EXPECT_GE(frame->data[2], frame->data[1] + ptrdiff_t(frame->linesize[1]) * 960);
    const uint8_t* end = frame->buf[0]->data + frame->buf[0]->size;
    EXPECT_LE(frame->data[2] + ptrdiff_t(frame->linesize[2]) * 960, end);
    EXPECT_TRUE(av_frame_is_writable(frame.get()));
    // Fresh memory reads as zeros, down to the last chroma byte.
    EXPECT_EQ(frame->data[0][0], 0);
    EXPECT_EQ(frame->data[2][ptrdiff_t(frame->linesize[2]) * 960 - 1], 0);
}

TEST(FramePoolTest, ReleasedBuffersServeTheNextFrames) {
    FramePool pool;
    FramePtr first = blankFrame(AV_PIX_FMT_YUV420P, 640, 360);
    ASSERT_TRUE(pool.allocate(first.get()));
    const uint8_t* bytes = first->data[0];
    // This drops the only reference, which lets the pool have the memory back. The pointer in
    // bytes is kept for comparison and not read through.
    av_frame_unref(first.get());
    FramePtr second = blankFrame(AV_PIX_FMT_YUV420P, 640, 360);
    ASSERT_TRUE(pool.allocate(second.get()));
    EXPECT_EQ(second->data[0], bytes);
    // Another size takes other buffers; the frame of the old size stays valid.
    FramePtr larger = blankFrame(AV_PIX_FMT_YUV420P, 1280, 720);
    ASSERT_TRUE(pool.allocate(larger.get()));
    // The write comes after the pool has served the larger size, so it would show if the old
    // buffer had been given up. Offset 640 * 359 lies within the filled bytes whatever the
    // padding, as the stride is at least 640.
    std::memset(second->data[0], 7, size_t(second->linesize[0]) * 360);
    EXPECT_EQ(second->data[0][640 * 359], 7);
}

TEST(FramePoolTest, FramesOutliveThePool) {
    FramePtr frame = blankFrame(AV_PIX_FMT_YUV420P, 320, 240);
    {
        // The pool is destroyed at the end of this block while the frame still holds its buffer,
        // so the buffer must not depend on the pool object.
        FramePool pool;
        ASSERT_TRUE(pool.allocate(frame.get()));
    }
    std::memset(frame->data[0], 9, size_t(frame->linesize[0]) * 240);
    EXPECT_EQ(frame->data[0][frame->linesize[0] * 239], 9);
}

TEST(FramePoolTest, FormatsWithoutPlanesOfTheirOwnAreLeftToFFmpeg) {
    FramePool pool;
    // PAL8 keeps a palette in its second plane instead of picture data. The empty frame below has
    // a format the pool does serve, so there it is the size that is refused.
    FramePtr palette = blankFrame(AV_PIX_FMT_PAL8, 64, 64);
    EXPECT_FALSE(pool.allocate(palette.get()));
    EXPECT_FALSE(palette->buf[0]);
    FramePtr empty = blankFrame(AV_PIX_FMT_YUV420P, 0, 0);
    EXPECT_FALSE(pool.allocate(empty.get()));
}

// A decoder with reordered frames on several threads gives the same pictures from the pool's
// buffers as from FFmpeg's own.
TEST(FramePoolTest, DecodedFramesMatchFFmpegsOwnBuffers) {
    const QString clip = mediaclips::sharedCounterClip();
    ASSERT_FALSE(clip.isEmpty());
    bool fromPool = true;
    const auto expected = decodeAll(clip, nullptr, &fromPool);
    // Also shows that the flag can tell the two kinds of buffer apart. It starts as true and only
    // a decoded frame can clear it, so a decode without frames fails here too.
    EXPECT_FALSE(fromPool);
    FramePool pool;
    const auto decoded = decodeAll(clip, &pool, &fromPool);
    EXPECT_TRUE(fromPool);
    // The fixed count keeps two failed decodes from passing as equal empty lists.
    ASSERT_EQ(expected.size(), 30u);
    ASSERT_EQ(decoded.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(decoded[i], expected[i]) << "frame " << i;
}
