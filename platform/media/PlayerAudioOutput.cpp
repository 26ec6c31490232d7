/*
 * Turns a composition's mix into a stream that the sound device pulls at its own pace, and reports
 * how much was taken so that a clock can follow. make() builds the chain in order: clock, feed,
 * format check, sink, start; a check that fails returns null, and the destructor clears up what
 * was built. After that the sink drives the work through Feed::readData, which asks the shared
 * clock whether to hand out silence or rendered sound.
 */
#include "platform/media/PlayerAudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <cstring>

#include "platform/media/AudioRenderer.h"

namespace platform::media {

// Pulled by the sink: silence until the clock starts, then the mix from the start time on.
class PlayerAudioOutput::Feed : public QIODevice {
  public:
    Feed(std::shared_ptr<const MutableComposition> composition, AudioMixPtr mix, Time from,
         std::shared_ptr<AudioPlaybackClock> clock)
        : renderer_(std::move(composition), std::move(mix)),
          position_(from),
          clock_(std::move(clock)) {}

    bool hasAudio() const { return renderer_.hasAudio(); }
    int bytesPerFrame() const { return renderer_.channelCount() * int(sizeof(float)); }
    int sampleRate() const { return renderer_.sampleRate(); }
    void setSink(QAudioSink* sink) { sink_ = sink; }

    bool isSequential() const override { return true; }
    // A constant above zero keeps the sink asking: the feed has no end, as readData fills with
    // zeros whatever the mix does not cover.
    qint64 bytesAvailable() const override { return 4096 + QIODevice::bytesAvailable(); }

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // Whole frames only: with two channels a frame is 8 bytes, so a request for 1001 bytes
        // gets 125 frames, 1000 bytes.
        const qint64 frames = maxSize / bytesPerFrame();
        if (frames <= 0) return 0;
        const qint64 bytes = frames * bytesPerFrame();
        // position_ and taken_ stay put during this silence, so the mix later begins exactly at
        // the start time.
        if (!clock_->isStarted()) {
            std::memset(data, 0, size_t(bytes));
            return bytes;
        }
        const Time length = Time::make(frames, sampleRate());
        const std::vector<float> samples = renderer_.render({position_, length});
        const size_t copied = std::min(samples.size() * sizeof(float), size_t(bytes));
        std::memcpy(data, samples.data(), copied);
        std::memset(data + copied, 0, size_t(bytes) - copied);
        position_ += length;
        taken_ += frames;
        // Sound still queued in the sink has not been heard yet: 4800 frames taken with 2400
        // queued at 48000 Hz reports 0.1 s and 0.05 s.
        const double buffered =
            sink_ ? double(sink_->bufferSize() - sink_->bytesFree()) / bytesPerFrame() : 0;
        clock_->report(double(taken_) / sampleRate(), buffered / sampleRate());
        return bytes;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    AudioRenderer renderer_;
    Time position_;
    std::shared_ptr<AudioPlaybackClock> clock_;
    QAudioSink* sink_ = nullptr;
    qint64 taken_ = 0;
};

bool PlayerAudioOutput::hasDevice() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

std::unique_ptr<PlayerAudioOutput> PlayerAudioOutput::make(
    std::shared_ptr<const MutableComposition> composition, AudioMixPtr mix, Time from,
    float volume) {
    if (!composition || !hasDevice()) return nullptr;
    std::unique_ptr<PlayerAudioOutput> output(new PlayerAudioOutput);
    output->clock_ = std::make_shared<AudioPlaybackClock>();
    output->feed_ =
        std::make_unique<Feed>(std::move(composition), std::move(mix), from, output->clock_);
    if (!output->feed_->hasAudio()) return nullptr;
    QAudioFormat format;
    format.setSampleRate(output->feed_->sampleRate());
    format.setChannelCount(AudioRenderer::kDefaultChannels);
    format.setSampleFormat(QAudioFormat::Float);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isFormatSupported(format)) return nullptr;
    output->sink_ = new QAudioSink(device, format, output.get());
    output->sink_->setVolume(volume);
    output->feed_->setSink(output->sink_);
    output->feed_->open(QIODevice::ReadOnly);
    output->sink_->start(output->feed_.get());
    if (output->sink_->error() != QAudio::NoError || output->sink_->state() == QAudio::StoppedState)
        return nullptr;
    return output;
}

PlayerAudioOutput::~PlayerAudioOutput() {
    if (sink_) sink_->stop();
    // Deleted by hand although it is a child: QObject deletes children in its own destructor,
    // after feed_ is already gone, and the sink would then outlive the device it reads from.
    delete sink_;
    sink_ = nullptr;
}

void PlayerAudioOutput::setVolume(float volume) {
    if (sink_) sink_->setVolume(volume);
}

}  // namespace platform::media
