// Nine Lives - sfxgen: a tiny deterministic software synthesiser.
//
// Everything here works on double-precision sample buffers at kSampleRate.
// Nothing depends on std::random distributions, wall-clock time or global
// state, so the same build always renders the same samples.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;
inline constexpr double kDt = 1.0 / kSampleRate;

using Mono = std::vector<double>;

// A rendered sound: interleaved samples, nominal range [-1, 1].
struct Audio {
    int channels = 1;
    std::vector<double> samples;
    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

std::size_t secondsToFrames(double seconds);
double midiToHz(double midiNote);
double dbToGain(double db);
double clamp01(double x);
double smoothstep(double x);  // 0..1 -> 0..1, zero slope at both ends

// ---------------------------------------------------------------- PRNG
// xorshift64* seeded through splitmix64; fully specified, platform independent.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    std::uint64_t nextU64();
    double uniform();  // [0, 1)
    double bipolar();  // [-1, 1)
private:
    std::uint64_t state_;
};

// ---------------------------------------------------------------- oscillators
enum class Wave { Sine, Triangle, Saw, Square };

// Phase-accumulating oscillator; frequency may change every sample.
// Saw and square are band-limited with PolyBLEP. Every wave starts at 0
// except the saw (which starts at -1; use an envelope).
class Osc {
public:
    explicit Osc(Wave wave = Wave::Sine, double startPhase = 0.0) : wave_(wave), phase_(startPhase) {}
    void setPulseWidth(double pw) { pw_ = pw; }
    double next(double hz);  // sample at the current phase, then advance
private:
    Wave wave_;
    double phase_;
    double pw_ = 0.5;
};

// ---------------------------------------------------------------- envelopes
// ADSR with a linear attack, curved decay and a release that reaches exactly 0.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
    // t: time since note on, gate: time the note is held.
    double level(double t, double gate) const;
    double length(double gate) const { return gate + release; }
};

// exp(-t/tau) with a short linear attack so the onset is click-free.
double percEnv(double t, double attack, double tau);

// ---------------------------------------------------------------- filters
class OnePole {
public:
    explicit OnePole(double cutoffHz = 1000.0) { setCutoff(cutoffHz); }
    void setCutoff(double hz);
    double lowpass(double x);
    double highpass(double x) { return x - lowpass(x); }
private:
    double a_ = 0.0;
    double z_ = 0.0;
};

// Topology-preserving state-variable filter; safe to sweep per sample.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out process(double x, double cutoffHz, double q);
private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

class DcBlocker {
public:
    explicit DcBlocker(double cutoffHz = 15.0);
    double process(double x);
private:
    double r_;
    double x1_ = 0.0;
    double y1_ = 0.0;
};

// ---------------------------------------------------------------- effects
class DelayLine {
public:
    explicit DelayLine(std::size_t length) : buf_(length > 0 ? length : 1, 0.0) {}
    double read() const { return buf_[pos_]; }
    void write(double x) {
        buf_[pos_] = x;
        pos_ = (pos_ + 1) % buf_.size();
    }
private:
    std::vector<double> buf_;
    std::size_t pos_ = 0;
};

// Freeverb-style stereo reverb (8 damped combs + 4 allpasses per side).
class Reverb {
public:
    Reverb(double roomSize, double damping, double width);
    void process(double in, double& outL, double& outR);
private:
    struct Comb {
        std::vector<double> buf;
        std::size_t pos = 0;
        double store = 0.0;
        double process(double x, double feedback, double damp);
    };
    struct Allpass {
        std::vector<double> buf;
        std::size_t pos = 0;
        double process(double x);
    };
    std::vector<Comb> combL_, combR_;
    std::vector<Allpass> apL_, apR_;
    double feedback_, damp_, wet1_, wet2_;
};

// ---------------------------------------------------------------- buffers
template <class F>
Mono render(double seconds, F&& f) {
    Mono m(secondsToFrames(seconds));
    for (std::size_t i = 0; i < m.size(); ++i) m[i] = f(static_cast<double>(i) * kDt);
    return m;
}

// dst[offset + i] += gain * src[i], growing dst if needed.
void mixInto(Mono& dst, const Mono& src, std::size_t offset, double gain = 1.0);
double peakAbs(const std::vector<double>& x);
void scale(std::vector<double>& x, double gain);
void normalizePeakDb(std::vector<double>& x, double peakDb);
void fadeIn(Mono& x, double seconds);   // raised cosine
void fadeOut(Mono& x, double seconds);  // raised cosine
// Removes the mean with a smooth window so that the first and last samples stay put.
void removeDcWindowed(Mono& x);
// Final polish for a one-shot effect: edge fades, DC removal, peak normalisation.
Audio finishEffect(Mono x, double peakDb, double fadeInSec = 0.002, double fadeOutSec = 0.012);

}  // namespace sfx
