#include "platform/media/AudioSourceReader.h"

#include "platform/media/FFmpegUtil.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cmath>

namespace platform::media {
namespace {

// Decoding starts this long before a seek target, so that codecs that need the previous frame
// (AAC's overlap) have it; the lead-in is dropped.
constexpr double kPreRollSeconds = 0.1;
// Sample rates a sound may have: outside them the resampler's buffers grow without bound (a
// sound that says it has 1 sample a second is stretched 48,000 times).
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 768000;

bool usableRate(int rate) {
    return rate >= kLowestRate && rate <= kHighestRate;
}

QString rateRefusal(int rate) {
    return QCoreApplication::translate("Media", "its sample rate of %1 Hz is outside %2 to %3 Hz")
        .arg(rate)
        .arg(kLowestRate)
        .arg(kHighestRate);
}

// The most channels the resampler takes (its own limit); a sound of more is mixed down first.
constexpr int kMostResampledChannels = 64;

// The mix of in channels onto out channels when the resampler knows no mix between them: a
// mono source at full level on every output channel (the default mix lowers it by 3 dB), and
// channels of no known layout (more than a surround layout has) each on output channel
// index mod out, at the share that keeps the level. Empty: the resampler's own mix.
std::vector<double> ownMix(const AVChannelLayout& in, int out) {
    if (in.nb_channels > kMostResampledChannels) return {};  // mixed by premix
    if (in.nb_channels == 1) return std::vector<double>(size_t(out), 1.0);
    if (in.order != AV_CHANNEL_ORDER_UNSPEC) return {};
    std::vector<double> matrix(size_t(out) * size_t(in.nb_channels), 0.0);
    const int perOutput = (in.nb_channels + out - 1) / out;
    for (int i = 0; i < in.nb_channels; ++i)
        matrix[size_t(i % out) * size_t(in.nb_channels) + size_t(i)] = 1.0 / perOutput;
    return matrix;
}

// The sample of channel at index (after the frame's first skip samples) as a float.
float sampleOf(const AVFrame& frame, int channel, int index) {
    const auto format = AVSampleFormat(frame.format);
    const int bytes = av_get_bytes_per_sample(format);
    const int channels = frame.ch_layout.nb_channels;
    const uint8_t* at = av_sample_fmt_is_planar(format)
                            ? frame.extended_data[channel] + size_t(index) * bytes
                            : frame.extended_data[0] + (size_t(index) * channels + channel) * bytes;
    switch (av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_U8:
            return (float(*at) - 128) / 128;
        case AV_SAMPLE_FMT_S16:
            return float(*reinterpret_cast<const int16_t*>(at)) / 32768;
        case AV_SAMPLE_FMT_S32:
            return float(double(*reinterpret_cast<const int32_t*>(at)) / 2147483648.0);
        case AV_SAMPLE_FMT_S64:
            return float(double(*reinterpret_cast<const int64_t*>(at)) / 9223372036854775808.0);
        case AV_SAMPLE_FMT_FLT:
            return *reinterpret_cast<const float*>(at);
        case AV_SAMPLE_FMT_DBL:
            return float(*reinterpret_cast<const double*>(at));
        default:
            return 0;
    }
}

// More channels than the resampler takes, mixed down here onto out channels as ownMix mixes
// them: channel c onto output channel c mod out, at the share that keeps the level. count
// samples from first on, interleaved floats.
std::vector<float> premix(const AVFrame& frame, int first, int count, int out) {
    const int channels = frame.ch_layout.nb_channels;
    const float share = 1.0f / float((channels + out - 1) / out);
    std::vector<float> mixed(size_t(count) * size_t(out), 0.0f);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c)
            mixed[size_t(i) * out + size_t(c % out)] += sampleOf(frame, c, first + i) * share;
    return mixed;
}

}  // namespace

class AudioSourceReader::Impl {
  public:
    Impl(const AssetTrack& track, int sampleRate, int channels);
    ~Impl();

    void seek(Time sourceTime, double speed);
    void read(int64_t frameCount, std::vector<float>& out);
    QString error;

  private:
    bool open(const AssetTrack& track);
    // Adds converted samples to pending_; false when the track has no more.
    bool decodeMore();
    bool convert(const AVFrame* frame);
    bool setUpResampler(const AVFrame* frame);
    void fail(const QString& what, int code);

    QString path_;
    int outRate_, outChannels_;
    FormatContextPtr format_;
    CodecContextPtr codec_;
    SwrContext* swr_ = nullptr;
    bool premixes_ = false;  // the resampler takes premix's mix, not the frames
    PacketPtr packet_{av_packet_alloc()};
    FramePtr frame_{av_frame_alloc()};
    int stream_ = -1;

    double target_ = 0;  // source seconds where the output of the last seek starts
    double speed_ = 1;
    bool aligned_ = false;  // the first frame after the seek has been placed
    bool draining_ = false;
    bool ended_ = true;
    std::vector<float> pending_;  // converted, interleaved, not yet read
    // Silent samples (interleaved) due before pending_: a source that starts late, counted
    // rather than held, as a damaged timestamp may put its start days away.
    size_t silence_ = 0;
    size_t pendingStart_ = 0;
};

AudioSourceReader::Impl::Impl(const AssetTrack& track, int sampleRate, int channels)
    : path_(track.assetPath), outRate_(sampleRate), outChannels_(channels) {
    if (open(track)) seek(Time::zero(), 1);
}

AudioSourceReader::Impl::~Impl() {
    swr_free(&swr_);
}

void AudioSourceReader::Impl::fail(const QString& what, int code) {
    if (error.isEmpty())
        error = QCoreApplication::translate("Media", "Cannot read the sound of %1: %2%3")
                    .arg(QDir::toNativeSeparators(path_), what,
                         code ? QStringLiteral(" (%1)").arg(avErrorText(code)) : QString());
    ended_ = true;
}

bool AudioSourceReader::Impl::open(const AssetTrack& track) {
    if (const QString reason = openInput(track.assetPath, format_); !reason.isEmpty()) {
        fail(reason, 0);
        return false;
    }
    stream_ = track.streamIndex;
    if (stream_ < 0 || stream_ >= int(format_->nb_streams) ||
        format_->streams[stream_]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) {
        fail(QCoreApplication::translate("Media", "the file has no sound track %1")
                 .arg(track.trackID),
             0);
        return false;
    }
    AVStream* stream = format_->streams[stream_];
    if (!usableRate(stream->codecpar->sample_rate)) {
        fail(rateRefusal(stream->codecpar->sample_rate), 0);
        return false;
    }
    // A movie cut short keeps an index that points past the end of the file; the demuxer would
    // just end early, and the sound would turn silent.
    if (const int entries = avformat_index_get_entries_count(stream); entries > 0) {
        const AVIndexEntry* last = avformat_index_get_entry(stream, entries - 1);
        const int64_t size = format_->pb ? avio_size(format_->pb) : -1;
        if (last && size > 0 && last->pos + last->size > size) {
            fail(QCoreApplication::translate("Media", "the file is cut short"), 0);
            return false;
        }
    }
    for (unsigned i = 0; i < format_->nb_streams; ++i)
        if (int(i) != stream_) format_->streams[i]->discard = AVDISCARD_ALL;

    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) {
        fail(QCoreApplication::translate("Media", "no decoder for %1")
                 .arg(avcodec_get_name(stream->codecpar->codec_id)),
             0);
        return false;
    }
    codec_.reset(avcodec_alloc_context3(decoder));
    avcodec_parameters_to_context(codec_.get(), stream->codecpar);
    codec_->pkt_timebase = stream->time_base;
    if (int r = avcodec_open2(codec_.get(), decoder, nullptr); r < 0) {
        fail(QCoreApplication::translate("Media", "cannot open the decoder"), r);
        return false;
    }
    return true;
}

void AudioSourceReader::Impl::seek(Time sourceTime, double speed) {
    pending_.clear();
    pendingStart_ = 0;
    silence_ = 0;
    if (!codec_ || !error.isEmpty()) return;
    target_ = std::max(0.0, sourceTime.seconds());
    speed_ = std::clamp(speed, 1.0 / 16, 16.0);
    aligned_ = false;
    draining_ = false;
    ended_ = false;
    swr_free(&swr_);

    const AVStream* stream = format_->streams[stream_];
    // Asset times are the stream's timestamps. Near 0 this reaches back to the encoder's priming
    // packets, which carry negative timestamps.
    const double from = target_ - kPreRollSeconds;
    const int64_t ts = int64_t(std::floor(from / av_q2d(stream->time_base)));
    if (avformat_seek_file(format_.get(), stream_, INT64_MIN, ts, ts, 0) < 0)
        av_seek_frame(format_.get(), stream_, ts, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(codec_.get());
}

bool AudioSourceReader::Impl::setUpResampler(const AVFrame* frame) {
    if (!usableRate(frame->sample_rate)) {
        fail(rateRefusal(frame->sample_rate), 0);
        return false;
    }
    const int channels = std::max(frame->ch_layout.nb_channels, 1);
    AVChannelLayout in = {};
    premixes_ = channels > kMostResampledChannels;
    AVSampleFormat inFormat = AVSampleFormat(frame->format);
    if (premixes_) {
        // The resampler takes the mix made here (see premix), at the output's channels.
        av_channel_layout_default(&in, outChannels_);
        inFormat = AV_SAMPLE_FMT_FLT;
    } else if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC ||
               frame->ch_layout.nb_channels == 0) {
        // A count with a usual layout takes it; a larger one stays without names.
        av_channel_layout_default(&in, channels);
    } else {
        av_channel_layout_copy(&in, &frame->ch_layout);
    }
    AVChannelLayout out = {};
    av_channel_layout_default(&out, outChannels_);
    // A stretched segment plays its samples as if recorded at another rate.
    const int inRate = std::max(1, int(std::lround(frame->sample_rate * speed_)));
    int r = swr_alloc_set_opts2(&swr_, &out, AV_SAMPLE_FMT_FLT, outRate_, &in, inFormat, inRate, 0,
                                nullptr);
    if (const std::vector<double> mix = ownMix(in, outChannels_); r >= 0 && !mix.empty())
        r = swr_set_matrix(swr_, mix.data(), in.nb_channels);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (r >= 0) r = swr_init(swr_);
    if (r < 0) {
        fail(QCoreApplication::translate("Media", "cannot resample the sound"), r);
        return false;
    }
    return true;
}

bool AudioSourceReader::Impl::convert(const AVFrame* frame) {
    if (!swr_ && !setUpResampler(frame)) return false;
    int skip = 0;  // input samples before the target
    if (!aligned_) {
        aligned_ = true;
        double start = target_;
        if (frame->pts != AV_NOPTS_VALUE)
            start = double(frame->pts) * av_q2d(format_->streams[stream_]->time_base);
        const double late = start - target_;  // > 0: the frame begins after the target
        if (late > 0) {
            const double samples = std::min(late / speed_ * outRate_, 1e15);
            silence_ += size_t(std::llround(samples)) * size_t(outChannels_);
        } else {
            skip = int(std::lround(-late * frame->sample_rate));
            if (skip >= frame->nb_samples) {
                aligned_ = false;  // still before the target: place the next frame
                return true;
            }
        }
    }
    const int inCount = frame->nb_samples - skip;
    const int bytes = av_get_bytes_per_sample(AVSampleFormat(frame->format));
    const bool planar = av_sample_fmt_is_planar(AVSampleFormat(frame->format));
    const int channels = frame->ch_layout.nb_channels;
    // One plane per channel when planar, beyond the frame's fixed array of eight.
    std::vector<const uint8_t*> planes(size_t(std::max(planar ? channels : 1, 1)), nullptr);
    for (size_t p = 0; p < planes.size(); ++p)
        planes[p] = frame->extended_data[p] + size_t(skip) * bytes * (planar ? 1 : channels);
    std::vector<float> mixed;
    if (premixes_) {
        mixed = premix(*frame, skip, inCount, outChannels_);
        planes = {reinterpret_cast<const uint8_t*>(mixed.data())};
    }
    const int room = swr_get_out_samples(swr_, inCount);
    const size_t at = pending_.size();
    pending_.resize(at + size_t(std::max(room, 0)) * outChannels_);
    auto* out = reinterpret_cast<uint8_t*>(pending_.data() + at);
    const int made = swr_convert(swr_, &out, room, planes.data(), inCount);
    if (made < 0) {
        pending_.resize(at);
        fail(QCoreApplication::translate("Media", "cannot resample the sound"), made);
        return false;
    }
    pending_.resize(at + size_t(made) * outChannels_);
    return true;
}

bool AudioSourceReader::Impl::decodeMore() {
    while (!ended_) {
        int r = avcodec_receive_frame(codec_.get(), frame_.get());
        if (r == 0) {
            const bool ok = convert(frame_.get());
            av_frame_unref(frame_.get());
            return ok;
        }
        if (r == AVERROR_EOF) {
            // Let the resampler give what it still holds.
            if (swr_) {
                const int room = swr_get_out_samples(swr_, 0);
                const size_t at = pending_.size();
                pending_.resize(at + size_t(std::max(room, 0)) * outChannels_);
                auto* out = reinterpret_cast<uint8_t*>(pending_.data() + at);
                const int made = swr_convert(swr_, &out, room, nullptr, 0);
                pending_.resize(at + size_t(std::max(made, 0)) * outChannels_);
            }
            ended_ = true;
            return true;
        }
        if (r != AVERROR(EAGAIN)) {
            fail(QCoreApplication::translate("Media", "cannot decode the sound"), r);
            return false;
        }
        if (draining_) {
            ended_ = true;
            return false;
        }
        r = av_read_frame(format_.get(), packet_.get());
        if (r < 0) {
            draining_ = true;
            avcodec_send_packet(codec_.get(), nullptr);
            continue;
        }
        if (packet_->stream_index == stream_) {
            // A damaged packet costs its samples, not the whole track.
            avcodec_send_packet(codec_.get(), packet_.get());
        }
        av_packet_unref(packet_.get());
    }
    return false;
}

void AudioSourceReader::Impl::read(int64_t frameCount, std::vector<float>& out) {
    size_t wanted = size_t(frameCount) * outChannels_;
    while (silence_ + pending_.size() - pendingStart_ < wanted && !ended_) decodeMore();
    const size_t quiet = std::min(wanted, silence_);
    out.insert(out.end(), quiet, 0.0f);
    silence_ -= quiet;
    wanted -= quiet;
    const size_t available = std::min(wanted, pending_.size() - pendingStart_);
    out.insert(out.end(), pending_.begin() + ptrdiff_t(pendingStart_),
               pending_.begin() + ptrdiff_t(pendingStart_ + available));
    out.insert(out.end(), wanted - available, 0.0f);
    pendingStart_ += available;
    if (pendingStart_ == pending_.size()) {
        pending_.clear();
        pendingStart_ = 0;
    } else if (pendingStart_ > 1 << 16) {
        pending_.erase(pending_.begin(), pending_.begin() + ptrdiff_t(pendingStart_));
        pendingStart_ = 0;
    }
}

AudioSourceReader::AudioSourceReader(const AssetTrack& track, int sampleRate, int channels)
    : impl_(std::make_unique<Impl>(track, sampleRate, channels)) {}
AudioSourceReader::~AudioSourceReader() = default;

QString AudioSourceReader::error() const {
    return impl_->error;
}
void AudioSourceReader::seek(Time sourceTime, double speed) {
    impl_->seek(sourceTime, speed);
}
void AudioSourceReader::read(int64_t frameCount, std::vector<float>& out) {
    impl_->read(frameCount, out);
}

}  // namespace platform::media
