/*
 * Turns composed BGRA buffers and FFmpeg pictures into yuv420p frames of one fixed size, in video
 * range. A buffer already at that size, with even sides, goes through hand-written integer BT.709
 * arithmetic, and other buffers through a cached libswscale scaler; a picture that already fits is
 * passed on by reference, and others go through a second cached scaler. Converted frames come from
 * a small idle list and return to it through their deleter, which holds only a weak reference to
 * the converter. The mutex covers that list alone, while the scalers are used without it, so
 * conversions on one converter must come one at a time.
 */
#include "platform/media/FrameConverter.h"

#include <QCoreApplication>

extern "C" {
#include <libavutil/cpu.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

// The fast path uses GCC vector extensions; other compilers take the plain loop.
#if defined(__SSE2__) && !defined(__clang__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>

namespace platform::media {
namespace {

// Idle frames kept: the writer's queue plus the one being encoded.
constexpr size_t kIdleFrames = 4;

// Half the logical processors, held to 1 to 4: twelve give 6, cut to 4, and one gives 0, raised to
// 1.
int conversionThreads() {
    return std::clamp(av_cpu_count() / 2, 1, 4);
}

// A scaler from pictures of that size and format to yuv420p of width × height; null when
// libswscale cannot make one.
SwsContext* scalerTo(int width, int height, int sourceWidth, int sourceHeight, int format) {
    // Set up through options rather than sws_getContext, because the thread count can only be
    // given this way, and before sws_init_context, which reads them. The caller owns the result
    // and frees it with sws_freeContext.
    SwsContext* scaler = sws_alloc_context();
    av_opt_set_int(scaler, "srcw", sourceWidth, 0);
    av_opt_set_int(scaler, "srch", sourceHeight, 0);
    av_opt_set_int(scaler, "src_format", format, 0);
    av_opt_set_int(scaler, "dstw", width, 0);
    av_opt_set_int(scaler, "dsth", height, 0);
    av_opt_set_int(scaler, "dst_format", AV_PIX_FMT_YUV420P, 0);
    av_opt_set_int(scaler, "sws_flags", SWS_BICUBIC, 0);
    av_opt_set_int(scaler, "threads", conversionThreads(), 0);
    if (sws_init_context(scaler, nullptr, nullptr) >= 0) return scaler;
    sws_freeContext(scaler);
    return nullptr;
}

// BT.709 in video range from full-range 8-bit RGB, in 1/65536 steps.
constexpr double kR = 0.2126, kB = 0.0722, kG = 1 - kR - kB;
// The conversion to int truncates towards zero, so the half added takes the sign of v to round to
// nearest on both sides: kYG is 40254.2 and becomes 40254, kUR is -6595.8 and becomes -6596.
constexpr int fixed(double v) {
    return int(v * 65536 + (v < 0 ? -0.5 : 0.5));
}
// Video range gives luma 219 steps above 16 and chroma 224 steps around 128, where full range has
// 255.
constexpr double kLuma = 219.0 / 255, kChroma = 224.0 / 255;
constexpr int kYR = fixed(kLuma * kR), kYG = fixed(kLuma * kG), kYB = fixed(kLuma * kB);
// The three weights of a chroma channel must add up to about zero, or greys take on a tint. Here
// they are -6596, -22189 and 28784, a sum of -1, which rounding hides: white still gives exactly
// 128.
constexpr int kUR = fixed(-kChroma * kR / (2 * (1 - kB))),
              kUG = fixed(-kChroma * kG / (2 * (1 - kB))), kUB = fixed(kChroma * 0.5);
constexpr int kVR = fixed(kChroma * 0.5), kVG = fixed(-kChroma * kG / (2 * (1 - kR))),
              kVB = fixed(-kChroma * kB / (2 * (1 - kR)));
// Half of one output step at 16 fractional bits; added before the shift, it makes the shift round
// to nearest instead of down.
constexpr int kHalf = 1 << 15;

// One pair of rows, pixels [from, to): the plain version, and the reference of the vector one.
void convertPlain(const uint32_t* top, const uint32_t* bottom, uint8_t* yTop, uint8_t* yBottom,
                  uint8_t* u, uint8_t* v, int from, int to) {
    // A pixel read as a little-endian 32-bit word has blue in its lowest byte, then green, red and
    // alpha. White gives 56284 × 255 + 32768 = 14385188, which shifted by 16 is 219, and with the
    // base 235, the top of video range.
    auto luma = [](uint32_t q) {
        return uint8_t(16 + ((kYR * int(q >> 16 & 255) + kYG * int(q >> 8 & 255) +
                              kYB * int(q & 255) + kHalf) >>
                             16));
    };
    // Both bounds must be even, since each step reads two columns and writes one chroma sample at
    // x / 2. Equal bounds write nothing, as happens when the vector version has covered the whole
    // row.
    for (int x = from; x < to; x += 2) {
        const uint32_t p[4] = {top[x], top[x + 1], bottom[x], bottom[x + 1]};
        yTop[x] = luma(p[0]);
        yTop[x + 1] = luma(p[1]);
        yBottom[x] = luma(p[2]);
        yBottom[x + 1] = luma(p[3]);
        int blue = 0, green = 0, red = 0;  // sums of four: the shift divides by four too
        for (uint32_t q : p) {
            blue += int(q & 255);
            green += int(q >> 8 & 255);
            red += int(q >> 16 & 255);
        }
        // The rounding term is scaled by four like the sums. Four pure blue pixels give 28784 ×
        // 1020 + 131072, which shifted by 18 is 112, so u is 240, the top of the chroma range.
        // Negative sums rely on the shift being arithmetic.
        u[x / 2] = uint8_t(128 + ((kUR * red + kUG * green + kUB * blue + (kHalf << 2)) >> 18));
        v[x / 2] = uint8_t(128 + ((kVR * red + kVG * green + kVB * blue + (kHalf << 2)) >> 18));
    }
}

#if defined(__SSE2__) && !defined(__clang__)
// SSE2 (every x86-64): 16-bit multiply-adds of the channels, coefficients in 1/32768 steps.
constexpr int16_t half(int coefficient) {
    // A multiply-add takes signed 16-bit factors, and kYG at 40254 is too large for one; halved it
    // is 20127. The luma weights are all even and lose nothing, but an odd one such as kVG is
    // rounded, from -26145 to -13072, so chroma can differ by one step from convertPlain.
    return int16_t((coefficient + 1) >> 1);
}

// Four BGRA pixels as int32 dot products with (b, g, r, 0) per pixel.
inline __m128i dot4(__m128i pixels, __m128i coefficients) {
    // Interleaving with zero widens each byte to 16 bits without a sign, two pixels to a register.
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_madd_epi16(_mm_unpacklo_epi8(pixels, zero), coefficients);
    const __m128i high = _mm_madd_epi16(_mm_unpackhi_epi8(pixels, zero), coefficients);
    // low = (b0·cb + g0·cg, r0·cr, b1·cb + g1·cg, r1·cr); add each pair.
    const __m128 even =
        _mm_shuffle_ps(_mm_castsi128_ps(low), _mm_castsi128_ps(high), _MM_SHUFFLE(2, 0, 2, 0));
    // Lanes 0 and 2 hold the blue and green part of each pixel, lanes 1 and 3 the red part.
    // Gathering each kind from both halves keeps the four results in pixel order.
    const __m128 odd =
        _mm_shuffle_ps(_mm_castsi128_ps(low), _mm_castsi128_ps(high), _MM_SHUFFLE(3, 1, 3, 1));
    return _mm_add_epi32(_mm_castps_si128(even), _mm_castps_si128(odd));
}

// The 2 × 2 channel sums of four pixels from each of two rows, as 16-bit (b, g, r, a) per block.
inline __m128i blockSums(__m128i top, __m128i bottom) {
    // A block's sum is at most 4 × 255 = 1020, so 16-bit lanes cannot overflow, and the sums stay
    // valid as signed factors in dotBlocks.
    const __m128i zero = _mm_setzero_si128();
    const __m128i low =
        _mm_add_epi16(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero));
    const __m128i high =
        _mm_add_epi16(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero));
    // Moving the register down by 8 bytes puts the second pixel's channels over the first's, so
    // the lower half then holds the sum of both columns. The upper half is left over and is
    // dropped by the unpack below.
    const __m128i lowPairs = _mm_add_epi16(low, _mm_srli_si128(low, 8));
    const __m128i highPairs = _mm_add_epi16(high, _mm_srli_si128(high, 8));
    return _mm_unpacklo_epi64(lowPairs, highPairs);
}

// Dot products of two blocks' sums (16-bit b, g, r, a each) with (b, g, r, 0).
inline __m128i dotBlocks(__m128i first, __m128i second, __m128i coefficients) {
    // Each argument holds two blocks, so one call yields four chroma values, in the order of the
    // blocks from left to right.
    const __m128i a = _mm_madd_epi16(first, coefficients);
    const __m128i b = _mm_madd_epi16(second, coefficients);
    const __m128 even =
        _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 odd =
        _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1));
    return _mm_add_epi32(_mm_castps_si128(even), _mm_castps_si128(odd));
}

// Sixteen pixels of a pair of rows.
void convertVector(const uint32_t* top, const uint32_t* bottom, uint8_t* yTop, uint8_t* yBottom,
                   uint8_t* u, uint8_t* v, int to) {
    // Coefficients halved to fit 16 bits: the shifts are one less.
    const __m128i yCoefficients =
        _mm_setr_epi16(half(kYB), half(kYG), half(kYR), 0, half(kYB), half(kYG), half(kYR), 0);
    const __m128i uCoefficients =
        _mm_setr_epi16(half(kUB), half(kUG), half(kUR), 0, half(kUB), half(kUG), half(kUR), 0);
    const __m128i vCoefficients =
        _mm_setr_epi16(half(kVB), half(kVG), half(kVR), 0, half(kVB), half(kVG), half(kVR), 0);
    // Half a step for each shift below: 15 bits for luma, and 17 for chroma, whose sums of four
    // pixels need two more bits for the division.
    const __m128i lumaRound = _mm_set1_epi32(1 << 14), chromaRound = _mm_set1_epi32(1 << 16);
    const __m128i lumaBase = _mm_set1_epi32(16), chromaBase = _mm_set1_epi32(128);
    auto luma = [&](__m128i pixels) {
        return _mm_add_epi32(
            lumaBase, _mm_srai_epi32(_mm_add_epi32(dot4(pixels, yCoefficients), lumaRound), 15));
    };
    auto chroma = [&](__m128i first, __m128i second, __m128i coefficients) {
        const __m128i dot = dotBlocks(first, second, coefficients);
        return _mm_add_epi32(chromaBase, _mm_srai_epi32(_mm_add_epi32(dot, chromaRound), 17));
    };
    auto load = [](const uint32_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    // Handles only whole groups of sixteen from the start of the row; the caller gives the
    // remaining columns to convertPlain. Loads and stores are the unaligned kind, so rows need no
    // particular alignment.
    for (int x = 0; x + 16 <= to; x += 16) {
        __m128i t[4], b[4], lt[4], lb[4];
        for (int k = 0; k < 4; ++k) {
            t[k] = load(top + x + 4 * k);
            b[k] = load(bottom + x + 4 * k);
            lt[k] = luma(t[k]);
            lb[k] = luma(b[k]);
        }
        // The values narrow in two steps, 32 to 16 bits signed and then to 8 bits unsigned. Both
        // packs saturate and keep the order of their arguments, so pixels stay in place.
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(yTop + x),
            _mm_packus_epi16(_mm_packs_epi32(lt[0], lt[1]), _mm_packs_epi32(lt[2], lt[3])));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(yBottom + x),
            _mm_packus_epi16(_mm_packs_epi32(lb[0], lb[1]), _mm_packs_epi32(lb[2], lb[3])));
        __m128i blocks[4];
        for (int k = 0; k < 4; ++k) blocks[k] = blockSums(t[k], b[k]);
        const __m128i us = _mm_packs_epi32(chroma(blocks[0], blocks[1], uCoefficients),
                                           chroma(blocks[2], blocks[3], uCoefficients));
        const __m128i vs = _mm_packs_epi32(chroma(blocks[0], blocks[1], vCoefficients),
                                           chroma(blocks[2], blocks[3], vCoefficients));
        // Sixteen columns make eight chroma samples. The pack needs two inputs, so the same one is
        // given twice and only the low eight bytes are stored; a full store would write past this
        // group's samples.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(u + x / 2), _mm_packus_epi16(us, us));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(v + x / 2), _mm_packus_epi16(vs, vs));
    }
}
#endif

// The same-size conversion (the common case: the compositor draws at the movie's size), several
// times cheaper than libswscale's general path. Alpha is dropped: premultiplied colour is already
// the colour over black. Chroma takes the mean of each 2 × 2 block. Even sizes only.
void bgraToYuv420(const PixelBuffer& in, AVFrame* out) {
    const int width = in.width(), height = in.height();
#if defined(__SSE2__) && !defined(__clang__)
    // Rounded down to a multiple of 16: a width of 1080 gives 1072 columns here and leaves 8 for
    // convertPlain. Without SSE2 it is 0 and convertPlain does the whole row.
    const int vectorWidth = width / 16 * 16;
#else
    const int vectorWidth = 0;
#endif
    // Rows go in pairs because each chroma row covers two luma rows; an odd height would read a
    // row past the end, which is why convert sends odd sizes to the scaler.
    for (int y = 0; y < height; y += 2) {
        const auto* top = reinterpret_cast<const uint32_t*>(in.row(y));
        const auto* bottom = reinterpret_cast<const uint32_t*>(in.row(y + 1));
        uint8_t* yTop = out->data[0] + ptrdiff_t(y) * out->linesize[0];
        uint8_t* yBottom = yTop + out->linesize[0];
        uint8_t* u = out->data[1] + ptrdiff_t(y / 2) * out->linesize[1];
        uint8_t* v = out->data[2] + ptrdiff_t(y / 2) * out->linesize[2];
#if defined(__SSE2__) && !defined(__clang__)
        convertVector(top, bottom, yTop, yBottom, u, v, vectorWidth);
#endif
        convertPlain(top, bottom, yTop, yBottom, u, v, vectorWidth, width);
    }
}

}  // namespace

// The converter has to be owned by a shared_ptr: pooledFrame takes weak_from_this, and without
// such an owner every frame would be freed on release instead of reused.
std::shared_ptr<FrameConverter> FrameConverter::make(int width, int height) {
    return std::shared_ptr<FrameConverter>(new FrameConverter(width, height));
}

FrameConverter::FrameConverter(int width, int height) : width_(width), height_(height) {}

// Frees only the frames lying idle. Those still held elsewhere find their weak reference expired
// when released and free themselves.
FrameConverter::~FrameConverter() {
    sws_freeContext(scaler_);
    sws_freeContext(pictureScaler_);
    for (AVFrame* frame : idle_) av_frame_free(&frame);
}

// Called by a pooled frame's deleter, on whichever thread releases it, hence the lock.
void FrameConverter::giveBack(AVFrame* frame) {
    {
        std::lock_guard lock(mutex_);
        // A frame is writable only when nobody else holds a reference to its buffers. If an
        // encoder still does, reuse would overwrite a picture it is reading, so the frame is freed
        // instead, which drops just this reference.
        if (idle_.size() < kIdleFrames && av_frame_is_writable(frame)) {
            idle_.push_back(frame);
            return;
        }
    }
    av_frame_free(&frame);
}

// Writes to error only on failure, when it returns null, so error must not be null.
VideoFramePtr FrameConverter::convert(const PixelBuffer& buffer, QString* error) {
    const bool sameSize = buffer.width() == width_ && buffer.height() == height_ &&
                          width_ % 2 == 0 && height_ % 2 == 0;
    // The output size never changes, so the scaler is rebuilt only when the source size does.
    // After a failed rebuild scaler_ is null, and the next call tries again.
    if (!sameSize &&
        (!scaler_ || sourceWidth_ != buffer.width() || sourceHeight_ != buffer.height())) {
        sws_freeContext(scaler_);
        scaler_ = scalerTo(width_, height_, buffer.width(), buffer.height(), AV_PIX_FMT_BGRA);
        if (!scaler_) {
            *error = QCoreApplication::translate("Media", "cannot convert %1x%2 frames to %3x%4")
                         .arg(buffer.width())
                         .arg(buffer.height())
                         .arg(width_)
                         .arg(height_);
            return nullptr;
        }
        // Our buffers are RGB in full range; the movie is BT.709 YUV in video range.
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        // The 1 marks the source as full range and the 0 the destination as video range. The last
        // three are neutral brightness, contrast and saturation, where 1 << 16 stands for 1.0.
        sws_setColorspaceDetails(scaler_, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
        sourceWidth_ = buffer.width();
        sourceHeight_ = buffer.height();
    }

    VideoFramePtr result = pooledFrame(error);
    if (!result) return nullptr;
    AVFrame* frame = result.get();
    // Set on each call, since a reused frame keeps the tags of its last use, which may have come
    // from a picture with other colours.
    frame->color_primaries = AVCOL_PRI_BT709;
    frame->color_trc = AVCOL_TRC_BT709;
    frame->colorspace = AVCOL_SPC_BT709;
    frame->color_range = AVCOL_RANGE_MPEG;
    if (sameSize) {
        bgraToYuv420(buffer, frame);
        return result;
    }
    AVFrame* source = av_frame_alloc();
    source->format = AV_PIX_FMT_BGRA;
    source->width = buffer.width();
    source->height = buffer.height();
    // AVFrame has no const data pointers; the cast is sound because the scaler only reads its
    // source.
    source->data[0] = const_cast<uint8_t*>(buffer.data());
    source->linesize[0] = buffer.bytesPerRow();
    const int converted = sws_scale_frame(scaler_, frame, source);
    av_frame_free(&source);  // it owns no buffers
    if (converted < 0) {
        *error = QCoreApplication::translate("Media", "colour conversion failed");
        // Leaving here releases result, so its frame goes back to the idle list.
        return nullptr;
    }
    return result;
}

VideoFramePtr FrameConverter::pooledFrame(QString* error) {
    AVFrame* frame = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            // The frame returned last is taken first. It still holds its old pixels and
            // properties, which the callers must overwrite.
            frame = idle_.back();
            idle_.pop_back();
        }
    }
    if (!frame) {
        // Allocated outside the lock, so a release on another thread does not wait for it.
        frame = av_frame_alloc();
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = width_;
        frame->height = height_;
        if (!buffers_.allocate(frame)) {
            av_frame_free(&frame);
            *error = QCoreApplication::translate("Media", "out of memory for a %1x%2 frame")
                         .arg(width_)
                         .arg(height_);
            return nullptr;
        }
    }
    // A weak reference, so that frames waiting in a queue do not keep the converter alive. The
    // lock in the deleter keeps it alive for the length of giveBack.
    std::weak_ptr<FrameConverter> owner = weak_from_this();
    return VideoFramePtr(frame, [owner](AVFrame* released) {
        if (auto converter = owner.lock())
            converter->giveBack(released);
        else
            av_frame_free(&released);
    });
}

bool FrameConverter::preparePictureScaler(const AVFrame& picture, QString* error) {
    const bool fullRange = picture.color_range == AVCOL_RANGE_JPEG;
    // Everything about the source that the scaler depends on. A range that is not tagged as full
    // counts as video range.
    const int form[4] = {picture.width, picture.height, picture.format, fullRange};
    if (pictureScaler_ && std::equal(form, form + 4, pictureSource_)) return true;
    sws_freeContext(pictureScaler_);
    pictureScaler_ = scalerTo(width_, height_, picture.width, picture.height, picture.format);
    if (!pictureScaler_) {
        *error = QCoreApplication::translate("Media",
                                             "cannot convert %1x%2 pictures of format %3 to %4x%5")
                     .arg(picture.width)
                     .arg(picture.height)
                     .arg(picture.format)
                     .arg(width_)
                     .arg(height_);
        return false;
    }
    // The matrix stays the picture's (it is tagged as such); only the range becomes video range.
    const int* coefficients = sws_getCoefficients(SWS_CS_DEFAULT);
    // The same coefficients on both sides leave a YUV picture's matrix unchanged.
    sws_setColorspaceDetails(pictureScaler_, coefficients, fullRange, coefficients, 0, 0, 1 << 16,
                             1 << 16);
    // Recorded only after success; a failure leaves pictureScaler_ null, which forces a new
    // attempt whatever is recorded here.
    std::copy(form, form + 4, pictureSource_);
    return true;
}

VideoFramePtr FrameConverter::convert(const AVFrame& picture, QString* error) {
    // Sharing needs reference-counted planes, hence the test of buf[0]: without a buffer to hold
    // on to, the pixels could vanish once the picture's owner lets go of them.
    const bool asItIs = picture.format == AV_PIX_FMT_YUV420P && picture.width == width_ &&
                        picture.height == height_ && picture.color_range != AVCOL_RANGE_JPEG &&
                        picture.buf[0];
    VideoFramePtr result;
    if (asItIs) {
        // The same planes under a frame of its own: the encoder reads nothing else of it.
        AVFrame* frame = av_frame_alloc();
        frame->format = picture.format;
        frame->width = picture.width;
        frame->height = picture.height;
        for (int i = 0; i < AV_NUM_DATA_POINTERS; ++i) {
            // Each new reference keeps the planes alive after the picture itself is released, with
            // no pixels copied. If one fails, freeing the frame gives back those already taken.
            if (picture.buf[i] && !(frame->buf[i] = av_buffer_ref(picture.buf[i]))) {
                av_frame_free(&frame);
                *error = QCoreApplication::translate("Media", "out of memory for a frame");
                return nullptr;
            }
            frame->data[i] = picture.data[i];
            frame->linesize[i] = picture.linesize[i];
        }
        frame->extended_data = frame->data;
        // Freed rather than given back to the idle list: its buffers belong to the picture's
        // source, and a pooled frame is written to on its next use.
        result = VideoFramePtr(frame, [](AVFrame* released) { av_frame_free(&released); });
    } else {
        if (!preparePictureScaler(picture, error)) return nullptr;
        result = pooledFrame(error);
        if (!result) return nullptr;
        if (sws_scale_frame(pictureScaler_, result.get(), &picture) < 0) {
            *error = QCoreApplication::translate("Media", "colour conversion failed");
            return nullptr;
        }
    }
    // Primaries, transfer and matrix are carried over because neither path changes them. The range
    // is set to video in both cases: the scaler produces it, and the shared path refuses pictures
    // tagged as full range.
    result->color_primaries = picture.color_primaries;
    result->color_trc = picture.color_trc;
    result->colorspace = picture.colorspace;
    result->color_range = AVCOL_RANGE_MPEG;
    return result;
}

}  // namespace platform::media
