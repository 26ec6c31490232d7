/*
 * Checks the sound AudioRenderer makes from a composition and an optional mix. The fixture makes a
 * one-second 441 Hz tone, the tests lay it on composition tracks, render it whole or in
 * video-frame chunks, and measure level and pitch with rms and frequency. Samples are interleaved
 * stereo floats at kRate, so a time in seconds becomes an index by multiplying by kRate and then
 * by 2. A source that can't be played still yields a buffer of full length, with the reason in
 * error().
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "ExportTestSupport.h"
#include "platform/media/AudioRenderer.h"

using namespace platform::media;

namespace {

constexpr int kRate = AudioRenderer::kDefaultSampleRate;

// RMS of interleaved stereo samples over [from, to) seconds.
double rms(const std::vector<float>& samples, double from, double to) {
    // Truncates to a whole sample pair before doubling, so the range starts on a left sample. The
    // end is clamped to the buffer, and an empty range gives 0, which looks like silence: check
    // the buffer's size as well.
    const auto first = size_t(from * kRate) * 2,
               last = std::min(size_t(to * kRate) * 2, samples.size());
    double sum = 0;
    for (size_t i = first; i < last; ++i) sum += double(samples[i]) * samples[i];
    return last > first ? std::sqrt(sum / double(last - first)) : 0;
}

// Upward zero crossings per second of the left channel over [from, to) seconds.
double frequency(const std::vector<float>& samples, double from, double to) {
    int crossings = 0;
    // Starts one sample late because each sample is compared with the one before it. The end isn't
    // clamped here, so the buffer must reach at least to the given time.
    for (auto n = size_t(from * kRate) + 1; n < size_t(to * kRate); ++n)
        if (samples[2 * (n - 1)] < 0 && samples[2 * n] >= 0) ++crossings;
    // The count is whole, so the result moves in steps of 1 / (to - from). Over 0.8 s a 441 Hz
    // tone has 352.8 cycles, counted as 352 or 353, which gives 440 or 441.25 Hz. The tolerances
    // in the tests must leave room for this.
    return crossings / (to - from);
}

// Renders [0, seconds) in chunks of one video frame, as an export does.
std::vector<float> renderInFrames(AudioRenderer& renderer, double seconds) {
    std::vector<float> all;
    // A part frame is rounded up to a whole one: 0.5 s gives 15 chunks, while 0.51 s would give 16
    // and so a longer buffer than asked for.
    const auto frames = int64_t(std::ceil(seconds * 30));
    for (int64_t i = 0; i < frames; ++i) {
        const auto chunk = renderer.render(
            TimeRange::fromTo(Time::make(i, 30), Time::make(std::min(i + 1, frames), 30)));
        all.insert(all.end(), chunk.begin(), chunk.end());
    }
    return all;
}

class AudioRendererTest : public ::testing::Test {
  protected:
    // Runs before each test with a fresh folder, so a test may delete the tone without harming the
    // others. A failed ASSERT here keeps the test body from running with a null tone.
    void SetUp() override {
        tonePath = dir.filePath("tone.m4a");
        ASSERT_TRUE(exporttest::makeToneClip(tonePath, 1.0, 441, 0.5));
        asset = Asset::make(tonePath);
        ASSERT_TRUE(asset->hasAudio()) << asset->error().toStdString();
        tone = asset->tracksWithMediaType(MediaType::audio).front();
    }
    // Each call adds a new track, so tones placed at the same time are summed and don't follow one
    // another. The track is returned so that a test can set its volume or stretch it.
    CompositionTrackPtr addTone(MutableComposition& composition, Time at) {
        auto track = composition.addMutableTrack(MediaType::audio);
        EXPECT_TRUE(track->insertTimeRange({Time::zero(), Time::make(1, 1)}, tone, at));
        return track;
    }

    QTemporaryDir dir;
    QString tonePath;
    AssetPtr asset;
    AssetTrackPtr tone;
};

}  // namespace

TEST_F(AudioRendererTest, PlacesSoundAtItsTimeWithTheMixVolumeAndSilenceAround) {
    auto composition = std::make_shared<MutableComposition>();
    auto track = addTone(*composition, Time::make(1, 2));  // [0.5, 1.5); silence before
    auto mix = std::make_shared<AudioMix>();
    mix->inputParameters.emplace_back(track->trackID());
    // The volume is set at composition time 1 s, which is halfway through the tone. Before that
    // point the tone plays at full level.
    mix->inputParameters.back().setVolume(0.5f, Time::make(1, 1));

    AudioRenderer renderer(composition, mix);
    ASSERT_TRUE(renderer.hasAudio());
    const std::vector<float> samples = renderInFrames(renderer, 2.0);
    EXPECT_EQ(samples.size(), size_t(2 * kRate * 2));
    EXPECT_TRUE(renderer.error().isEmpty());

    // The RMS of a sine is its peak over the square root of 2: about 0.354 at full level and 0.177
    // once the volume is halved. The measured windows stop 5 to 10 ms short of each change, so a
    // slight blur at the edges doesn't count.
    const double full = 0.5 / std::sqrt(2.0);
    EXPECT_LT(rms(samples, 0.0, 0.495), 1e-4);
    EXPECT_NEAR(rms(samples, 0.505, 0.6), full, 0.01);  // starts on time
    EXPECT_NEAR(rms(samples, 0.6, 0.99), full, 0.01);
    EXPECT_NEAR(rms(samples, 1.01, 1.49), full / 2, 0.01);
    EXPECT_LT(rms(samples, 1.51, 2.0), 1e-3);
    EXPECT_NEAR(frequency(samples, 0.6, 1.4), 441, 3);
}

TEST_F(AudioRendererTest, ChunksAndSeeksGiveTheSameSamplesAsOneRender) {
    auto composition = std::make_shared<MutableComposition>();
    addTone(*composition, Time::zero());
    AudioRenderer whole(composition, nullptr);
    // One call for the whole second gives the reference that the chunked and replayed samples are
    // compared with, one by one.
    const std::vector<float> reference = whole.render({Time::zero(), Time::make(1, 1)});
    ASSERT_EQ(reference.size(), size_t(kRate * 2));

    AudioRenderer chunked(composition, nullptr);
    const std::vector<float> inFrames = renderInFrames(chunked, 1.0);
    ASSERT_EQ(inFrames.size(), reference.size());
    float largest = 0;
    for (size_t i = 0; i < reference.size(); ++i)
        largest = std::max(largest, std::abs(inFrames[i] - reference[i]));
    // A chunk that dropped, repeated or shifted samples at its border would put the two waves out
    // of step and show up here as a large difference.
    EXPECT_LT(largest, 1e-4);

    // Back to an earlier time: the same samples again.
    const TimeRange again = TimeRange::fromTo(Time::make(3, 10), Time::make(4, 10));
    // The same renderer has already reached 1 s, so this request makes it go back. Its samples may
    // differ by 1e-3, against 1e-4 for reading straight on.
    const std::vector<float> replay = chunked.render(again);
    ASSERT_EQ(replay.size(), size_t(kRate / 10 * 2));
    // Index of the left sample at 0.3 s, where the replayed tenth of a second begins in the
    // reference.
    const size_t offset = size_t(kRate * 3 / 10) * 2;
    largest = 0;
    for (size_t i = 0; i < replay.size(); ++i)
        largest = std::max(largest, std::abs(replay[i] - reference[offset + i]));
    EXPECT_LT(largest, 1e-3);
}

TEST_F(AudioRendererTest, SumsTracksClipsAndStretchesScaledSegments) {
    auto composition = std::make_shared<MutableComposition>();
    addTone(*composition, Time::zero());
    addTone(*composition, Time::zero());
    auto loud = std::make_shared<AudioMix>();
    // Mix parameters are matched to tracks by ID, so each of the two tracks needs an entry of its
    // own.
    for (const auto& track : composition->tracks()) {
        loud->inputParameters.emplace_back(track->trackID());
        loud->inputParameters.back().setVolume(1.5f, Time::zero());
    }
    AudioRenderer summed(composition, loud);
    const std::vector<float> samples = summed.render({Time::zero(), Time::make(1, 1)});
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_EQ(peak, 1.0f);  // 2 × 1.5 × 0.5 clipped

    // One second stretched to two plays at half speed: twice as long, half the pitch.
    auto stretched = std::make_shared<MutableComposition>();
    addTone(*stretched, Time::zero())
        ->scaleTimeRange({Time::zero(), Time::make(1, 1)}, Time::make(2, 1));
    AudioRenderer slow(stretched, nullptr);
    // The level must stay as it was, while the pitch falls from 441 to 220.5 Hz because one second
    // of source now fills two.
    const std::vector<float> slowSamples = renderInFrames(slow, 2.0);
    EXPECT_NEAR(rms(slowSamples, 0.1, 1.9), 0.5 / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(frequency(slowSamples, 0.1, 1.9), 220.5, 3);
}

TEST_F(AudioRendererTest, AnUnreadableSourcePlaysSilenceAndSaysWhy) {
    auto composition = std::make_shared<MutableComposition>();
    addTone(*composition, Time::zero());
    // The file goes only after SetUp has read its tracks, so the composition still refers to a
    // valid track and the failure first appears when the renderer needs the samples.
    ASSERT_TRUE(QFile::remove(tonePath));
    AudioRenderer renderer(composition, nullptr);
    const std::vector<float> samples = renderer.render({Time::zero(), Time::make(1, 2)});
    // Half a second of stereo is kRate samples. The length must be right even without a source, or
    // the sound after it would slip out of time.
    EXPECT_EQ(samples.size(), size_t(kRate));
    EXPECT_LT(rms(samples, 0, 0.5), 1e-6);
    EXPECT_TRUE(renderer.error().contains("tone.m4a")) << renderer.error().toStdString();
}

namespace {

// A 16-bit PCM WAV of a 441 Hz tone at half level on every one of channels.
void writeToneWav(const QString& path, int channels, int rate, double seconds) {
    const int frames = int(rate * seconds);
    QByteArray data;
    data.reserve(frames * channels * 2);
    for (int i = 0; i < frames; ++i) {
        // Half level peaks at about 16384 of 32767. The same value goes to all channels of a
        // frame, low byte first as WAV requires.
        const auto value = qint16(std::lround(0.5 * 32767 * std::sin(2 * M_PI * 441 * i / rate)));
        for (int c = 0; c < channels; ++c)
            data.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
    }
    // Gives the lowest bytes of a value in little-endian order: le(16, 2) is the bytes 16 and 0.
    const auto le = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xff));
        return out;
    };
    // The 16-byte PCM format block: format 1, channels, sample rate, bytes per second, bytes per
    // frame, bits per sample. For 255 channels at 22050 Hz a frame is 510 bytes and a second
    // 11245500.
    QByteArray fmt = le(1, 2) + le(quint32(channels), 2) + le(quint32(rate), 4) +
                     le(quint32(rate * channels * 2), 4) + le(quint32(channels * 2), 2) + le(16, 2);
    QFile file(path);
    // A failure here returns from this helper alone. The calling test goes on and stops at its own
    // hasAudio check.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The RIFF size counts all that follows it: 4 bytes for "WAVE", two 8-byte chunk headers, the
    // format block and the data, so 36 more than the data.
    file.write("RIFF" + le(quint32(4 + 8 + fmt.size() + 8 + data.size()), 4) + "WAVE" + "fmt " +
               le(quint32(fmt.size()), 4) + fmt + "data" + le(quint32(data.size()), 4) + data);
}

}  // namespace

// Sounds of shapes the resampler has no ready mix or size for: more channels than any named
// layout (mixed down onto the output's), and sample rates no sound has (refused before any
// buffer is sized by them).
TEST_F(AudioRendererTest, SoundsOfUnusualShapeAreMixedDownOrRefusedWithTheReason) {
    // aevalsrc takes one expression per channel, separated by bars, so 64 copies make 64 channels
    // of the same tone.
    const QString everyChannel = [] {
        QStringList channels;
        for (int c = 0; c < 64; ++c) channels << "0.5*sin(2*PI*441*t)";
        return channels.join('|');
    }();
    struct Case {
        const char* name;
        QString source;   // the lavfi source of a WAV file; empty: written here
        QString refusal;  // said by the error; empty: the tone plays
    };
    const Case cases[] = {
        {"64 channels of no layout", "aevalsrc=" + everyChannel + ":s=44100:d=1", {}},
        // More than the resampler (and the ffmpeg command) takes.
        {"255 channels of no layout", {}, {}},
        {"1 Hz", "aevalsrc=sin(t):s=1:d=60", "1 Hz"},
        {"800 kHz", "aevalsrc=sin(2*PI*441*t):s=800000:d=1", "800000 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name).replace(' ', '_') + ".wav");
        // At 0.6 s the written tone outlasts the half second that is inserted below.
        if (c.source.isEmpty())
            writeToneWav(path, 255, 22050, 0.6);
        else
            ASSERT_TRUE(
                exporttest::makeClip(path, {"-f", "lavfi", "-i", c.source, "-c:a", "pcm_s16le"}));
        const AssetPtr wav = Asset::make(path);
        // Even the files with refused rates must open as assets with sound, since the refusal is
        // expected from the renderer.
        ASSERT_TRUE(wav->hasAudio()) << wav->error().toStdString();
        auto composition = std::make_shared<MutableComposition>();
        auto track = composition->addMutableTrack(MediaType::audio);
        const AssetTrackPtr source = wav->tracksWithMediaType(MediaType::audio).front();
        ASSERT_TRUE(track->insertTimeRange({Time::zero(), Time::make(1, 2)}, source, Time::zero()));
        AudioRenderer renderer(composition, nullptr);
        const std::vector<float> samples = renderInFrames(renderer, 0.5);
        EXPECT_EQ(samples.size(), size_t(kRate / 2 * 2));
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(renderer.error().isEmpty()) << renderer.error().toStdString();
            // Equal channels mixed down must keep the level of a single one: a plain sum would be
            // far too loud. The wider pitch tolerance suits the short window, where one crossing
            // in 0.3 s is worth 3.3 Hz.
            EXPECT_NEAR(rms(samples, 0.1, 0.4), 0.5 / std::sqrt(2.0), 0.05);
            EXPECT_NEAR(frequency(samples, 0.1, 0.4), 441, 10);
        } else {
            EXPECT_TRUE(renderer.error().contains(c.refusal)) << renderer.error().toStdString();
        }
    }
}
