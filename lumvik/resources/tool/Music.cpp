#include "Music.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include "Ffmpeg.h"

namespace content {

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2 * M_PI;

double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

struct Style {
    double bpm;
    std::vector<std::vector<int>> chords;  // MIDI notes of each bar's chord, root first
    int arpeggioSteps;                     // notes per bar of the plucked line
    double padLevel, pluckLevel, bassLevel, hatLevel, kickLevel;
    double brightness;  // weight of the upper harmonics
};

// A soft organ-like tone: a few harmonics with a touch of detune between the channels.
double tone(double hz, double t, double brightness, double detune) {
    const double f = hz * (1 + detune);
    return std::sin(kTau * f * t) + brightness * 0.35 * std::sin(kTau * 2 * f * t) +
           brightness * 0.12 * std::sin(kTau * 3 * f * t);
}

std::vector<int16_t> render(const Style& s, int bars) {
    const double beat = 60.0 / s.bpm;
    const double bar = 4 * beat;
    const double length = bars * bar;
    const size_t frames = size_t(length * kRate);
    std::vector<double> left(frames), right(frames);
    QRandomGenerator noise(17);

    auto add = [&](double start, double duration, auto voice) {
        const size_t from = size_t(start * kRate);
        const size_t to = std::min(frames, size_t((start + duration) * kRate));
        for (size_t i = from; i < to; ++i) {
            const double local = double(i - from) / kRate;
            auto [l, r] = voice(local, double(i) / kRate);
            left[i] += l;
            right[i] += r;
        }
    };

    for (int b = 0; b < bars; ++b) {
        const auto& chord = s.chords[b % s.chords.size()];
        const double at = b * bar;
        // Pad: the chord held for the bar with a slow swell and release.
        add(at, bar + 0.6, [&](double x, double t) {
            const double env =
                std::min(1.0, x / 0.35) * (x > bar ? std::max(0.0, 1 - (x - bar) / 0.6) : 1);
            double l = 0, r = 0;
            for (size_t k = 0; k < chord.size(); ++k) {
                const double hz = midiHz(chord[k] + (k == 0 ? 12 : 0));
                l += tone(hz, t, s.brightness, -0.0015);
                r += tone(hz, t, s.brightness, 0.0015);
            }
            const double g = s.padLevel * env / chord.size();
            return std::pair{l * g, r * g};
        });
        // Bass: the root on beats one and three.
        for (int k : {0, 2}) {
            add(at + k * beat, beat * 1.8, [&](double x, double t) {
                const double env = std::exp(-x * 2.2) * std::min(1.0, x / 0.01);
                const double v = s.bassLevel * env * tone(midiHz(chord[0] - 12), t, 0.6, 0);
                return std::pair{v, v};
            });
        }
        // Plucked arpeggio over the chord, an octave up, gently panned.
        const double step = bar / s.arpeggioSteps;
        for (int n = 0; n < s.arpeggioSteps; ++n) {
            const int pattern[] = {0, 1, 2, 1, 3, 2, 1, 2};
            const int note = chord[pattern[n % 8] % chord.size()] + 24;
            const double pan = 0.5 + 0.3 * std::sin(n * 1.7);
            add(at + n * step, 0.9, [&, note, pan](double x, double t) {
                const double env = std::exp(-x * 5.0) * std::min(1.0, x / 0.004);
                const double v = s.pluckLevel * env * tone(midiHz(note), t, s.brightness, 0);
                return std::pair{v * (1 - pan), v * pan};
            });
        }
        // Percussion: a soft kick on one and three, a short hat on the off-beats.
        for (int k = 0; k < 4; ++k) {
            if (s.kickLevel > 0 && k % 2 == 0)
                add(at + k * beat, 0.35, [&](double x, double) {
                    const double hz = 50 + 70 * std::exp(-x * 30);
                    const double v = s.kickLevel * std::exp(-x * 9) * std::sin(kTau * hz * x);
                    return std::pair{v, v};
                });
            if (s.hatLevel > 0)
                add(at + (k + 0.5) * beat, 0.08, [&](double x, double) {
                    const double v =
                        s.hatLevel * std::exp(-x * 60) * (noise.generateDouble() * 2 - 1);
                    return std::pair{v * 0.8, v};
                });
        }
    }

    // Fade the ends, normalise to -3 dB and interleave.
    double peak = 1e-9;
    for (size_t i = 0; i < frames; ++i)
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    const double gain = 0.707 / peak;
    std::vector<int16_t> out(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        const double fade = std::min({1.0, t / 0.4, (length - t) / 1.5});
        out[2 * i] = int16_t(std::lround(32767 * left[i] * gain * fade));
        out[2 * i + 1] = int16_t(std::lround(32767 * right[i] * gain * fade));
    }
    return out;
}

Style styleOf(int index) {
    switch (index) {
        case 0:  // warm, major, mid tempo: D A Bm G
            return {92,   {{50, 54, 57, 62}, {45, 49, 52, 57}, {47, 50, 54, 59}, {43, 47, 50, 55}},
                    8,    0.55,
                    0.35, 0.45,
                    0.05, 0.35,
                    0.8};
        case 1:  // night drive, minor and slower: Am F C G
            return {84,   {{45, 48, 52, 57}, {41, 45, 48, 53}, {48, 52, 55, 60}, {43, 47, 50, 55}},
                    16,   0.6,
                    0.22, 0.5,
                    0.0,  0.3,
                    0.5};
        default:  // bright and bouncy: C G Am F
            return {112,  {{48, 52, 55, 60}, {43, 47, 50, 55}, {45, 48, 52, 57}, {41, 45, 48, 53}},
                    8,    0.4,
                    0.45, 0.4,
                    0.08, 0.4,
                    1.0};
    }
}

}  // namespace

// Bars of each piece: a little over thirty seconds at its tempo.
constexpr int kBars[] = {12, 11, 15};

const std::vector<Tune>& tunes() {
    static const std::vector<Tune> list = [] {
        const QString files[] = {"music_golden_hour.m4a", "music_night_drive.m4a",
                                 "music_bloom.m4a"};
        const QString titles[] = {"Golden Hour", "Night Drive", "Bloom"};
        std::vector<Tune> out;
        for (int i = 0; i < 3; ++i)
            out.push_back({files[i], titles[i], kBars[i] * 4 * 60.0 / styleOf(i).bpm});
        return out;
    }();
    return list;
}

void addMusic(Jobs& jobs, const Folders& f) {
    for (int i = 0; i < int(tunes().size()); ++i) {
        jobs.add(tunes()[i].file, [f, i] {
            return writeAudio(f.target(tunes()[i].file), render(styleOf(i), kBars[i]), kRate);
        });
    }
}

}  // namespace content
