/*
 * Encodes pictures to H.264 and float samples to AAC and interleaves both into one MOV or M4A
 * file. open() must set up the encoders and their streams before it writes the header; after that
 * writeVideo() and writeAudio() feed an encoder and drain() moves its finished packets to the
 * file. Sound is collected in pending until it fills an encoder frame. finish() comes last, once:
 * it flushes the encoders, writes the trailer and closes the file. The one packet in State serves
 * both streams and State has no lock, so calls must not overlap.
 */
#include "platform/media/MovieMuxer.h"

#include <QCoreApplication>

#include "platform/media/FFmpegUtil.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace platform::media {

struct MovieMuxer::State {
    MovieWriterSettings settings;
    AVFormatContext* format = nullptr;

    CodecContextPtr video;
    AVStream* videoStream = nullptr;
    std::map<int64_t, int64_t> durations;  // pts → duration of frames inside the encoder

    CodecContextPtr audio;
    AVStream* audioStream = nullptr;
    FramePtr audioFrame;
    std::vector<float> pending;  // interleaved samples not yet a full encoder frame
    // In samples per channel, the unit of the encoder's 1/sampleRate time base.
    int64_t audioPts = 0;

    PacketPtr packet{av_packet_alloc()};

    // avformat_free_context() does not close the file, so that is done first. After finish() pb is
    // already null and is not closed twice.
    ~State() {
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Returns false so that callers can return its result directly; code 0 means there is no
    // FFmpeg error text to add.
    bool fail(QString* error, const QString& what, int code) {
        *error = code ? QStringLiteral("%1: %2").arg(what, avErrorText(code)) : what;
        return false;
    }

    bool openVideo(const VideoEncoding& v, QString* error);
    bool openAudio(const AudioEncoding& a, QString* error);
    bool drain(AVCodecContext* codec, AVStream* stream, QString* error);
    bool encodeAudioFrame(int frameCount, QString* error);
};

bool MovieMuxer::State::openVideo(const VideoEncoding& v, QString* error) {
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return fail(
            error, QCoreApplication::translate("Media", "no H.264 encoder (libx264) available"), 0);
    video.reset(avcodec_alloc_context3(codec));
    AVCodecContext* c = video.get();
    c->width = v.width;
    c->height = v.height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->sample_aspect_ratio = {1, 1};
    // Ticks fine enough that a last frame cut short by the movie's end keeps its exact length.
    const int64_t scale = int64_t(v.frameDuration.timescale) * 1000;
    // A timescale of 30 gives ticks of 1/30000 s. One of 3000000 would give 3000000000, past
    // INT32_MAX, so the plain timescale is used.
    c->time_base = {1, int(scale <= INT32_MAX ? scale : v.frameDuration.timescale)};
    c->framerate = {v.frameDuration.timescale, int(v.frameDuration.value)};
    c->color_primaries = AVColorPrimaries(v.colourPrimaries);
    c->color_trc = AVColorTransferCharacteristic(v.colourTransfer);
    c->colorspace = AVColorSpace(v.colourMatrix);
    c->color_range = AVCOL_RANGE_MPEG;
    c->thread_count = v.threads;
    // Such a container keeps the codec's headers in its own header, and the encoder needs this
    // flag before it is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(c->priv_data, "preset", v.preset.constData(), 0);
    av_opt_set_double(c->priv_data, "crf", v.crf, 0);
    if (int r = avcodec_open2(c, codec, nullptr); r < 0)
        return fail(error, QCoreApplication::translate("Media", "cannot open the H.264 encoder"),
                    r);

    videoStream = avformat_new_stream(format, nullptr);
    if (!videoStream)
        return fail(error, QCoreApplication::translate("Media", "cannot add the video track"), 0);
    // Only a wish: writing the header may choose another time base, which is why drain() rescales
    // to the stream's own.
    videoStream->time_base = c->time_base;
    // Copied after opening, when the encoder has filled in its extradata.
    avcodec_parameters_from_context(videoStream->codecpar, c);

    return true;
}

bool MovieMuxer::State::openAudio(const AudioEncoding& a, QString* error) {
    const AVCodec* codec = avcodec_find_encoder_by_name("aac");
    if (!codec)
        return fail(error, QCoreApplication::translate("Media", "no AAC encoder available"), 0);
    audio.reset(avcodec_alloc_context3(codec));
    AVCodecContext* c = audio.get();
    // Planar floats, one plane per channel; encodeAudioFrame() splits the interleaved input to
    // match.
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    c->sample_rate = a.sampleRate;
    av_channel_layout_default(&c->ch_layout, a.channels);
    c->bit_rate = a.bitRate;
    c->time_base = {1, a.sampleRate};
    if (format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int r = avcodec_open2(c, codec, nullptr); r < 0)
        return fail(error, QCoreApplication::translate("Media", "cannot open the AAC encoder"), r);

    audioStream = avformat_new_stream(format, nullptr);
    if (!audioStream)
        return fail(error, QCoreApplication::translate("Media", "cannot add the sound track"), 0);
    audioStream->time_base = c->time_base;
    avcodec_parameters_from_context(audioStream->codecpar, c);

    audioFrame.reset(av_frame_alloc());
    audioFrame->format = c->sample_fmt;
    audioFrame->sample_rate = c->sample_rate;
    av_channel_layout_copy(&audioFrame->ch_layout, &c->ch_layout);
    // Known only once the encoder is open. The buffer is made for a full frame, so a shorter last
    // one fits in it.
    audioFrame->nb_samples = c->frame_size;
    if (int r = av_frame_get_buffer(audioFrame.get(), 0); r < 0)
        return fail(error, QCoreApplication::translate("Media", "cannot allocate a sound frame"),
                    r);
    return true;
}

// Moves every packet the encoder has ready into the file.
bool MovieMuxer::State::drain(AVCodecContext* codec, AVStream* stream, QString* error) {
    for (;;) {
        int r = avcodec_receive_packet(codec, packet.get());
        // Neither is a failure: EAGAIN means the encoder wants more input, EOF that it has been
        // flushed empty.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
        if (r < 0) return fail(error, QCoreApplication::translate("Media", "encoding failed"), r);
        if (codec == video.get()) {
            // libx264 gives no durations; without them the muxer drops the last frame's length.
            auto found = durations.find(packet->pts);
            // Matched by pts rather than by order, because packets of reordered frames leave the
            // encoder in decoding order.
            if (found != durations.end()) {
                packet->duration = found->second;
                durations.erase(found);
            }
        }
        // Done after the duration is set, since that too is in encoder ticks and is rescaled here.
        av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // Takes over the packet's data and leaves it blank for the next round.
        r = av_interleaved_write_frame(format, packet.get());
        if (r < 0)
            return fail(error,
                        QCoreApplication::translate("Media", "cannot write to the movie file"), r);
    }
}

bool MovieMuxer::State::encodeAudioFrame(int frameCount, QString* error) {
    AVFrame* f = audioFrame.get();
    // The encoder may still hold the data of the frame sent before; writing over it would alter
    // sound not yet encoded.
    if (int r = av_frame_make_writable(f); r < 0)
        return fail(error, QCoreApplication::translate("Media", "cannot allocate a sound frame"),
                    r);
    const int channels = audio->ch_layout.nb_channels;
    f->nb_samples = frameCount;
    for (int ch = 0; ch < channels; ++ch) {
        auto* plane = reinterpret_cast<float*>(f->data[ch]);
        // In stereo, sample 2 of channel 1 is pending[2 * 2 + 1], the sixth value.
        for (int i = 0; i < frameCount; ++i) plane[i] = pending[size_t(i * channels + ch)];
    }
    pending.erase(pending.begin(), pending.begin() + ptrdiff_t(frameCount) * channels);
    f->pts = audioPts;
    audioPts += frameCount;
    if (int r = avcodec_send_frame(audio.get(), f); r < 0)
        return fail(error, QCoreApplication::translate("Media", "sound encoding failed"), r);
    return drain(audio.get(), audioStream, error);
}

MovieMuxer::MovieMuxer(std::unique_ptr<State> state) : state_(std::move(state)) {}
MovieMuxer::~MovieMuxer() = default;

std::unique_ptr<MovieMuxer> MovieMuxer::open(const QString& filePath,
                                             const MovieWriterSettings& settings, QString* error) {
    // Failures come back as our own lines; x264's and the muxer's chatter would only add noise.
    static std::once_flag quiet;
    // The level is global to FFmpeg, so it also quietens decoders in the same process.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
    auto s = std::make_unique<State>();
    s->settings = settings;
    if (settings.container == MovieContainer::m4a && settings.video) {
        *error = QCoreApplication::translate("Media", "an M4A file holds sound only");
        return nullptr;
    }
    if (!settings.video && !settings.audio) {
        *error = QCoreApplication::translate("Media", "nothing to write: neither video nor sound");
        return nullptr;
    }
    const char* formatName = settings.container == MovieContainer::m4a ? "ipod" : "mov";
    const QByteArray path = filePath.toUtf8();
    if (int r = avformat_alloc_output_context2(&s->format, nullptr, formatName, path.constData());
        r < 0) {
        s->fail(error,
                QCoreApplication::translate("Media", "cannot make a %1 file")
                    .arg(QLatin1String(formatName)),
                r);
        return nullptr;
    }
    if (settings.video && !s->openVideo(*settings.video, error)) return nullptr;
    if (settings.audio && !s->openAudio(*settings.audio, error)) return nullptr;
    // Opened after the encoders, so settings they refuse do not truncate a file already at this
    // path.
    if (int r = avio_open(&s->format->pb, path.constData(), AVIO_FLAG_WRITE); r < 0) {
        s->fail(error, QCoreApplication::translate("Media", "cannot open %1").arg(filePath), r);
        return nullptr;
    }
    if (int r = avformat_write_header(s->format, nullptr); r < 0) {
        s->fail(error, QCoreApplication::translate("Media", "cannot write the file header"), r);
        return nullptr;
    }
    return std::unique_ptr<MovieMuxer>(new MovieMuxer(std::move(s)));
}

// The unit of the pts and duration given to writeVideo(); 0 without a video track.
int64_t MovieMuxer::videoTicksPerSecond() const {
    return state_->video ? state_->video->time_base.den : 0;
}

bool MovieMuxer::writeVideo(AVFrame* frame, int64_t pts, int64_t duration, QString* error) {
    State& s = *state_;
    if (!s.video)
        return s.fail(error, QCoreApplication::translate("Media", "this file has no video track"),
                      0);
    frame->pts = pts;
    // Recorded before sending, as drain() may receive this very packet below. A duration of 0 is
    // stored as 1.
    s.durations[pts] = std::max<int64_t>(duration, 1);
    if (int r = avcodec_send_frame(s.video.get(), frame); r < 0)
        return s.fail(error, QCoreApplication::translate("Media", "video encoding failed"), r);
    return s.drain(s.video.get(), s.videoStream, error);
}

// count is the number of values over all channels, not of samples per channel.
bool MovieMuxer::writeAudio(const float* values, size_t count, QString* error) {
    State& s = *state_;
    if (!s.audio)
        return s.fail(error, QCoreApplication::translate("Media", "this file has no sound track"),
                      0);
    const int channels = s.audio->ch_layout.nb_channels;
    s.pending.insert(s.pending.end(), values, values + count);
    const int frameSize = s.audio->frame_size;
    // With a frame size of 1024 in stereo, 5000 pending values make two frames of 2048 and leave
    // 904 for the next call or finish().
    while (int64_t(s.pending.size()) >= int64_t(frameSize) * channels)
        if (!s.encodeAudioFrame(frameSize, error)) return false;
    return true;
}

bool MovieMuxer::finish(QString* error) {
    State& s = *state_;
    if (s.audio) {
        const int channels = s.audio->ch_layout.nb_channels;
        // The AAC encoder takes a short last frame, so the sound ends where the samples end.
        if (!s.pending.empty() && !s.encodeAudioFrame(int(s.pending.size()) / channels, error))
            return false;
        // A null frame tells the encoder that no more input follows, so the drain below runs to
        // EOF and gets the packets it held back.
        avcodec_send_frame(s.audio.get(), nullptr);
        if (!s.drain(s.audio.get(), s.audioStream, error)) return false;
    }
    if (s.video) {
        avcodec_send_frame(s.video.get(), nullptr);
        if (!s.drain(s.video.get(), s.videoStream, error)) return false;
    }
    // Needs the encoders drained first: no packet can follow the trailer.
    if (int r = av_write_trailer(s.format); r < 0)
        return s.fail(error, QCoreApplication::translate("Media", "cannot finish the movie file"),
                      r);
    // Closed here rather than left to ~State() so that a failed last write is reported.
    if (int r = avio_closep(&s.format->pb); r < 0)
        return s.fail(error, QCoreApplication::translate("Media", "cannot close the movie file"),
                      r);
    return true;
}

}  // namespace platform::media
