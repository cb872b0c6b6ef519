// Nine Lives - sfxgen: "music_street.wav", the looping in-game tune.
//
// A mellow swung groove in F major at ~96 BPM, 8 bars (~20 s):
//   Fmaj7 | Dm9 | Gm7 | C9 | Fmaj7 | Am7 D9 | Gm7 | C9 C7b9
// with an electric piano, a round bass, a breathy lead with a ping-pong echo,
// and kick / snare / hat synthesised from pitched sines and filtered noise.
//
// Seamless loop: every note starts inside [0, loop) and all processing before
// the master stage is linear and time-invariant (filters per note, echo,
// reverb). We render loop + 5 s of ring-out and add that tail back onto the
// start, which is exactly what the previous pass of the loop would leave
// ringing. The result is periodic in the loop length, so the last sample runs
// straight into the first. Master processing after that is memoryless.
#include <algorithm>
#include <vector>

#include "sounds.hpp"

namespace sfx {

namespace {

constexpr std::size_t kStep = 6890;  // one 16th note in frames: 96.0 BPM
constexpr int kStepsPerBar = 16;
constexpr int kBars = 8;
constexpr std::size_t kLoop = kStep * kStepsPerBar * kBars;  // 881920 frames = 19.998 s
constexpr std::size_t kTail = 5 * kSampleRate;
constexpr std::size_t kTotal = kLoop + kTail;
constexpr double kSwing = 0.36;  // off-beat 8ths are late by this fraction of a 16th

// Frame position of (bar, 16th step), with swing on the off-beat 8ths.
std::size_t at(int bar, double step) {
    double s = bar * kStepsPerBar + step;
    if (step == std::floor(step) && static_cast<int>(step) % 4 == 2) s += kSwing;
    return static_cast<std::size_t>(std::llround(s * static_cast<double>(kStep)));
}

double stepsToSeconds(double steps) { return steps * static_cast<double>(kStep) * kDt; }

// Adds one voice of `seconds` length at `pos`, with a 10 ms fade at its very end
// so that no voice is ever cut off with a step.
template <class F>
void addVoice(Mono& bus, std::size_t pos, double seconds, double gain, F&& f) {
    const std::size_t n = std::min(secondsToFrames(seconds), bus.size() - pos);
    const std::size_t fade = std::min(n, secondsToFrames(0.01));
    for (std::size_t i = 0; i < n; ++i) {
        double s = f(static_cast<double>(i) * kDt);
        if (i + fade >= n) s *= static_cast<double>(n - 1 - i) / static_cast<double>(fade);
        bus[pos + i] += gain * s;
    }
}

// ---------------------------------------------------------------- drums

void addKick(Mono& bus, std::size_t pos, double vel, Rng& rng) {
    Osc body(Wave::Sine);
    OnePole click(2500.0);
    addVoice(bus, pos, 0.55, vel, [&](double t) {
        const double f = 47.0 + 85.0 * std::exp(-t / 0.035);
        return body.next(f) * percEnv(t, 0.0015, 0.19) + 0.25 * click.lowpass(rng.bipolar()) * percEnv(t, 0.0005, 0.004);
    });
}

void addSnare(Mono& bus, std::size_t pos, double vel, Rng& rng) {
    Svf body, sizzle;
    OnePole dull(6500.0);
    addVoice(bus, pos, 0.4, vel, [&](double t) {
        const double n = rng.bipolar();
        const double b = body.process(n, 1900.0, 0.8).band * percEnv(t, 0.001, 0.085);
        const double s = sizzle.process(n, 5000.0, 0.7).high * percEnv(t, 0.001, 0.03);
        const double tone = std::sin(kTwoPi * 185.0 * t) * percEnv(t, 0.001, 0.04);
        return dull.lowpass(b + 0.35 * s + 0.5 * tone);
    });
}

void addHat(Mono& bus, std::size_t pos, double vel, bool open, Rng& rng) {
    Svf hp;
    const double tau = open ? 0.12 : 0.022;
    addVoice(bus, pos, open ? 0.5 : 0.13, vel, [&](double t) {
        return hp.process(rng.bipolar(), 7500.0, 0.7).high * percEnv(t, 0.0005, tau);
    });
}

// ---------------------------------------------------------------- pitched voices

void addBass(Mono& bus, std::size_t pos, double gate, int midi, double vel) {
    const Adsr env{0.006, 0.25, 0.6, 0.09};
    OnePole lp(900.0);
    const double f = midiToHz(midi);
    const double drive = std::tanh(1.3);
    addVoice(bus, pos, env.length(gate) + 0.01, vel, [&](double t) {
        const double ph = kTwoPi * f * t;
        const double s = std::tanh(1.3 * (std::sin(ph) + 0.3 * std::sin(2.0 * ph) + 0.1 * std::sin(3.0 * ph))) / drive;
        return lp.lowpass(s) * env.level(t, gate);
    });
}

// Electric piano: two-operator FM with a short bright "tine" and gentle tremolo.
void addKeyNote(Mono& bus, std::size_t pos, double gate, int midi, double vel) {
    const Adsr env{0.002, 1.6, 0.25, 0.35};
    const double f = midiToHz(midi);
    addVoice(bus, pos, env.length(gate) + 0.01, vel, [&](double t) {
        const double index = 0.2 + 1.3 * vel * std::exp(-t / 0.25);
        const double s = std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * f * t)) +
                         0.1 * std::sin(kTwoPi * 7.0 * f * t) * std::exp(-t / 0.03);
        const double tremolo = 1.0 + 0.1 * std::sin(kTwoPi * 4.2 * t);
        return s * tremolo * env.level(t, gate);
    });
}

void addChord(Mono& bus, std::size_t pos, double gate, const std::vector<int>& notes, double vel) {
    const std::size_t strum = secondsToFrames(0.011);
    for (std::size_t k = 0; k < notes.size(); ++k) addKeyNote(bus, pos + k * strum, gate, notes[k], vel * (k == 0 ? 1.0 : 0.85));
}

// Breathy lead: sine + triangle, a little scoop into each note, delayed vibrato.
void addLead(Mono& bus, std::size_t pos, double gate, int midi, double vel, Rng& rng) {
    const Adsr env{0.035, 0.25, 0.75, 0.2};
    Osc s1(Wave::Sine), s2(Wave::Triangle), s3(Wave::Sine);
    OnePole lp(3200.0);
    Svf breathFilter;
    const double f0 = midiToHz(midi);
    addVoice(bus, pos, env.length(gate) + 0.01, vel, [&](double t) {
        const double vibrato = 0.22 * smoothstep((t - 0.15) / 0.25) * std::sin(kTwoPi * 5.2 * t);
        const double scoop = -0.3 * std::exp(-t / 0.03);
        const double f = f0 * std::pow(2.0, (vibrato + scoop) / 12.0);
        const double tone = 0.75 * s1.next(f) + 0.3 * s2.next(f) + 0.08 * s3.next(2.0 * f);
        const double breath = 0.04 * breathFilter.process(rng.bipolar(), 2.0 * f0, 1.0).band;
        return lp.lowpass(tone + breath) * env.level(t, gate);
    });
}

// ---------------------------------------------------------------- score

struct Hit {
    int bar;
    double step;
    double len;  // in 16ths
    int midi;
};

struct ChordHit {
    int bar;
    double step;
    double len;
    std::vector<int> notes;
};

const std::vector<int> kFmaj7 = {53, 57, 60, 64};  // F3 A3 C4 E4
const std::vector<int> kDm9 = {50, 53, 57, 60};    // D3 F3 A3 C4
const std::vector<int> kGm7 = {55, 58, 62, 65};    // G3 Bb3 D4 F4
const std::vector<int> kC9 = {52, 55, 58, 62};     // E3 G3 Bb3 D4
const std::vector<int> kAm7 = {55, 57, 60, 64};    // G3 A3 C4 E4
const std::vector<int> kD9 = {54, 57, 60, 64};     // F#3 A3 C4 E4
const std::vector<int> kC7b9 = {52, 55, 58, 61};   // E3 G3 Bb3 Db4

std::vector<ChordHit> chordPart() {
    const std::vector<const std::vector<int>*> bars = {&kFmaj7, &kDm9, &kGm7, &kC9, &kFmaj7, nullptr, &kGm7, &kC9};
    std::vector<ChordHit> hits;
    for (int bar = 0; bar < kBars; ++bar) {
        if (bar == 5) {
            hits.push_back({bar, 0, 7, kAm7});
            hits.push_back({bar, 8, 7, kD9});
            continue;
        }
        hits.push_back({bar, 0, 7, *bars[static_cast<std::size_t>(bar)]});
        hits.push_back({bar, 10, 5, bar == 7 ? kC7b9 : *bars[static_cast<std::size_t>(bar)]});
    }
    return hits;
}

const std::vector<Hit> kBassLine = {
    {0, 0, 5, 41}, {0, 6, 2, 41}, {0, 8, 4, 48}, {0, 12, 3, 40},                  // F
    {1, 0, 5, 38}, {1, 6, 2, 38}, {1, 8, 4, 45}, {1, 12, 3, 42},                  // Dm
    {2, 0, 5, 43}, {2, 6, 2, 43}, {2, 8, 4, 50}, {2, 12, 3, 38},                  // Gm
    {3, 0, 5, 36}, {3, 6, 2, 36}, {3, 8, 4, 43}, {3, 12, 4, 40},                  // C
    {4, 0, 5, 41}, {4, 6, 2, 41}, {4, 8, 4, 48}, {4, 12, 3, 43},                  // F
    {5, 0, 5, 45}, {5, 6, 2, 52}, {5, 8, 5, 38}, {5, 14, 2, 42},                  // Am D
    {6, 0, 5, 43}, {6, 6, 2, 43}, {6, 8, 4, 50}, {6, 12, 3, 38},                  // Gm
    {7, 0, 5, 36}, {7, 6, 2, 36}, {7, 8, 2, 43}, {7, 10, 2, 45}, {7, 12, 2, 46},  // C walk-up
    {7, 14, 2, 40},
};

const std::vector<Hit> kMelody = {
    {0, 2, 2, 72}, {0, 4, 2, 69}, {0, 6, 2, 72}, {0, 8, 6, 76}, {0, 14, 2, 74},
    {1, 0, 4, 72}, {1, 4, 2, 69}, {1, 6, 6, 65}, {1, 14, 2, 69},
    {2, 0, 4, 70}, {2, 4, 2, 74}, {2, 6, 4, 77}, {2, 10, 2, 76}, {2, 12, 4, 74},
    {3, 0, 6, 72}, {3, 6, 2, 70}, {3, 8, 4, 67}, {3, 12, 4, 64},
    {4, 0, 2, 65}, {4, 2, 2, 69}, {4, 4, 2, 72}, {4, 6, 2, 76}, {4, 8, 4, 79}, {4, 12, 2, 76}, {4, 14, 2, 72},
    {5, 0, 4, 76}, {5, 4, 4, 72}, {5, 8, 2, 66}, {5, 10, 2, 69}, {5, 12, 2, 72}, {5, 14, 2, 74},
    {6, 0, 6, 70}, {6, 6, 2, 69}, {6, 8, 2, 67}, {6, 10, 2, 65}, {6, 12, 4, 67},
    {7, 0, 4, 64}, {7, 4, 2, 67}, {7, 6, 2, 70}, {7, 8, 7, 69},
};

void panGains(double pan, double& gl, double& gr) {
    const double a = (pan + 1.0) * 0.25 * kPi;  // constant power, pan in [-1, 1]
    gl = std::cos(a);
    gr = std::sin(a);
}

}  // namespace

Audio renderMusicStreet() {
    Mono kick(kTotal, 0.0), snare(kTotal, 0.0), hat(kTotal, 0.0);
    Mono bass(kTotal, 0.0), keys(kTotal, 0.0), lead(kTotal, 0.0);
    Rng rng(0x9117E5);

    for (int bar = 0; bar < kBars; ++bar) {
        const bool turnaround = bar % 4 == 3;
        addKick(kick, at(bar, 0), 1.0, rng);
        addKick(kick, at(bar, 8), 0.85, rng);
        if (bar % 2 == 1) addKick(kick, at(bar, 10), 0.5, rng);
        if (bar == 7) addKick(kick, at(bar, 14), 0.45, rng);
        addSnare(snare, at(bar, 4), 1.0, rng);
        addSnare(snare, at(bar, 12), 1.0, rng);
        if (turnaround) addSnare(snare, at(bar, 15), 0.25, rng);
        for (int s = 0; s < kStepsPerBar; s += 2) {
            const bool open = bar == 7 && s == 14;
            const double vel = (s % 4 == 0 ? 0.8 : 0.55) * (0.9 + 0.2 * rng.uniform());
            addHat(hat, at(bar, s), open ? 0.7 : vel, open, rng);
        }
    }
    for (const ChordHit& c : chordPart()) addChord(keys, at(c.bar, c.step), stepsToSeconds(c.len) * 0.95, c.notes, c.step == 0 ? 0.9 : 0.7);
    for (const Hit& h : kBassLine) addBass(bass, at(h.bar, h.step), stepsToSeconds(h.len) * 0.85, h.midi, h.step == 0 ? 1.0 : 0.85);
    for (const Hit& h : kMelody) addLead(lead, at(h.bar, h.step), stepsToSeconds(h.len) * 0.92, h.midi, 0.9 + 0.1 * rng.uniform(), rng);

    // ---- stereo mix (linear, time-invariant)
    struct Channel {
        const Mono* bus;
        double gain, pan, send;
    };
    const Channel channels[] = {
        {&kick, 0.75, 0.0, 0.0},  {&snare, 0.8, 0.05, 0.2},  {&hat, 0.2, 0.3, 0.12},
        {&bass, 0.42, 0.0, 0.0},  {&keys, 0.11, -0.3, 0.4},  {&lead, 0.24, 0.15, 0.35},
    };
    std::vector<double> left(kTotal, 0.0), right(kTotal, 0.0);
    Reverb reverb(0.6, 0.5, 1.0);
    DelayLine echoL(3 * kStep), echoR(3 * kStep);  // dotted-8th ping-pong on the lead
    OnePole echoTone(2600.0);
    for (std::size_t i = 0; i < kTotal; ++i) {
        double l = 0.0, r = 0.0, send = 0.0;
        for (const Channel& c : channels) {
            double gl, gr;
            panGains(c.pan, gl, gr);
            const double x = c.gain * (*c.bus)[i];
            l += gl * x;
            r += gr * x;
            send += c.send * x;
        }
        const double eL = echoL.read(), eR = echoR.read();
        echoL.write(echoTone.lowpass(channels[5].gain * lead[i] + 0.4 * eR));
        echoR.write(eL);
        l += 0.35 * eL;
        r += 0.35 * eR;
        send += 0.2 * (eL + eR);
        double rl, rr;
        reverb.process(send, rl, rr);
        left[i] = l + 0.9 * rl;
        right[i] = r + 0.9 * rr;
    }

    // ---- wrap the ring-out onto the start: the signal becomes periodic in kLoop
    std::vector<double> loopL(kLoop, 0.0), loopR(kLoop, 0.0);
    for (std::size_t i = 0; i < kTotal; ++i) {
        loopL[i % kLoop] += left[i];
        loopR[i % kLoop] += right[i];
    }

    // ---- master (memoryless, so periodicity is kept): DC, soft saturation, level
    auto removeMean = [](std::vector<double>& ch) {
        double mean = 0.0;
        for (double v : ch) mean += v;
        mean /= static_cast<double>(ch.size());
        for (double& v : ch) v -= mean;
    };
    removeMean(loopL);
    removeMean(loopR);
    const double peak = std::max(peakAbs(loopL), peakAbs(loopR));
    const double drive = 1.2;
    for (auto* ch : {&loopL, &loopR})
        for (double& v : *ch) v = std::tanh(drive * v / peak) / std::tanh(drive);
    removeMean(loopL);  // the waveform is not symmetric, so re-centre after tanh
    removeMean(loopR);
    const double target = dbToGain(-1.5) / std::max(peakAbs(loopL), peakAbs(loopR));

    // ---- start the file on a quiet sample just before the downbeat, so that
    // even the very first play (from silence) starts without a step. Rotating
    // a periodic signal keeps the seam exactly as smooth.
    const long n = static_cast<long>(kLoop);
    const long from = -static_cast<long>(secondsToFrames(0.025)), to = static_cast<long>(secondsToFrames(0.001));
    long best = 0;
    double bestScore = 1e9;
    for (long k = from; k <= to; ++k) {
        const std::size_t a = static_cast<std::size_t>((k + n) % n), b = static_cast<std::size_t>((k - 1 + n) % n);
        const double score = std::abs(loopL[a]) + std::abs(loopR[a]) + std::abs(loopL[b]) + std::abs(loopR[b]);
        if (score < bestScore) {
            bestScore = score;
            best = k;
        }
    }

    Audio out;
    out.channels = 2;
    out.samples.resize(2 * kLoop);
    for (std::size_t i = 0; i < kLoop; ++i) {
        const std::size_t j = static_cast<std::size_t>((static_cast<long>(i) + best + n) % n);
        out.samples[2 * i] = target * loopL[j];
        out.samples[2 * i + 1] = target * loopR[j];
    }
    return out;
}

}  // namespace sfx
