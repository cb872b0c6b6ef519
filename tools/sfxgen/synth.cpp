/*
 * Supplies the building blocks for making sound sample by sample: oscillators and random numbers
 * give a signal, envelopes give gains for it, filters and the reverb colour it, and the buffer
 * functions mix and finish the result. Oscillators, filters and the reverb carry state between
 * calls, so an instance should serve one signal and be called once per sample, in time order.
 * Envelopes depend only on the time passed in. The generator is seeded, so the same seed repeats
 * the same sequence.
 */
#include "synth.hpp"

#include <algorithm>

namespace sfx {

std::size_t secondsToFrames(double seconds) {
    // A negative value cast to an unsigned type would become a huge count, hence the early zero.
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

// Note 69 gives 440 Hz and 12 steps double it, so 81 gives 880; fractional notes work too.
double midiToHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

double smoothstep(double x) {
    x = clamp01(x);
    return x * x * (3.0 - 2.0 * x);
}

// ---------------------------------------------------------------- PRNG

Rng::Rng(std::uint64_t seed) {
    // splitmix64 scrambles the seed so that small seeds give unrelated streams.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The xorshift steps in nextU64 can never leave an all-zero state, so zero is replaced.
    state_ = z != 0 ? z : 0x2545F4914F6CDD1Dull;
}

std::uint64_t Rng::nextU64() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The multiplication scrambles only the returned value; state_ keeps the plain xorshift
    // result.
    return state_ * 0x2545F4914F6CDD1Dull;
}

// The top 53 bits fill a double's mantissa exactly, giving values in [0, 1), never 1.
double Rng::uniform() { return static_cast<double>(nextU64() >> 11) * (1.0 / 9007199254740992.0); }

double Rng::bipolar() { return 2.0 * uniform() - 1.0; }

// ---------------------------------------------------------------- oscillators

namespace {
// Correction that rounds off a jump at phase 0 to reduce aliasing. It runs from -1 up to 0 just
// after the wrap and from 0 up to 1 just before it, so a saw meets at 0 from both sides. With dt =
// 0 neither branch is taken, which avoids dividing by zero.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

double Osc::next(double hz) {
    // Staying below half a cycle per sample keeps polyBlep's two zones from overlapping.
    const double dt = std::clamp(hz * kDt, 0.0, 0.49);
    const double p = phase_;
    double out = 0.0;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(kTwoPi * p);
            break;
        case Wave::Triangle:
            out = p < 0.25 ? 4.0 * p : (p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
            break;
        case Wave::Saw:
            out = 2.0 * p - 1.0 - polyBlep(p, dt);
            break;
        case Wave::Square: {
            out = p < pw_ ? 1.0 : -1.0;
            out += polyBlep(p, dt);
            // Shifts the phase so the falling edge at pw_ lands on 0, where polyBlep expects a
            // jump; with pw_ = 0.25, p = 0.25 gives q = 0.
            double q = p + 1.0 - pw_;
            q -= std::floor(q);
            out -= polyBlep(q, dt);
            break;
        }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return out;
}

// ---------------------------------------------------------------- envelopes

double Adsr::level(double t, double gate) const {
    auto held = [this](double tt) {
        if (tt <= 0.0) return 0.0;
        if (tt < attack) return tt / attack;
        const double x = decay > 0.0 ? (tt - attack) / decay : 1.0;
        // Squared curve, fast at first: with sustain 0.5, halfway through the decay the level is
        // 0.625.
        if (x < 1.0) return sustain + (1.0 - sustain) * (1.0 - x) * (1.0 - x);
        return sustain;
    };
    if (t < gate) return held(t);
    if (release <= 0.0) return 0.0;
    const double x = (t - gate) / release;
    if (x >= 1.0) return 0.0;
    // Release starts from the level reached at the gate, so a note let go halfway through its
    // attack fades from 0.5 without a jump.
    return held(gate) * (1.0 - x) * (1.0 - x);
}

double percEnv(double t, double attack, double tau) {
    if (t <= 0.0) return 0.0;
    const double a = attack > 0.0 && t < attack ? t / attack : 1.0;
    // The decay runs from t = 0, not from the end of the attack, so the peak stays a little under
    // 1.
    return a * std::exp(-t / tau);
}

// ---------------------------------------------------------------- filters

void OnePole::setCutoff(double hz) { a_ = 1.0 - std::exp(-kTwoPi * std::clamp(hz, 1.0, 0.45 * kSampleRate) * kDt); }

double OnePole::lowpass(double x) {
    z_ += a_ * (x - z_);
    return z_;
}

Svf::Out Svf::process(double x, double cutoffHz, double q) {
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    // The clamp above keeps the argument below pi/2, where tan would blow up. Coefficients are
    // recomputed on every call, so cutoff and q may change per sample.
    const double g = std::tan(kPi * fc * kDt);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    // Low, band and high outputs in that order; the high one is what remains of the input after
    // the other two.
    return {v2, v1, x - k * v1 - v2};
}

DcBlocker::DcBlocker(double cutoffHz) : r_(std::exp(-kTwoPi * cutoffHz * kDt)) {}

double DcBlocker::process(double x) {
    const double y = x - x1_ + r_ * y1_;
    x1_ = x;
    y1_ = y;
    return y;
}

// ---------------------------------------------------------------- reverb

double Reverb::Comb::process(double x, double feedback, double damp) {
    const double out = buf[pos];
    // Lowpasses the fed-back signal, so high frequencies die away faster than low ones as echoes
    // repeat.
    store = out * (1.0 - damp) + store * damp;
    buf[pos] = x + store * feedback;
    pos = (pos + 1) % buf.size();
    return out;
}

double Reverb::Allpass::process(double x) {
    const double b = buf[pos];
    buf[pos] = x + b * 0.5;
    pos = (pos + 1) % buf.size();
    return b - x;
}

Reverb::Reverb(double roomSize, double damping, double width) {
    static constexpr std::size_t kComb[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr std::size_t kAllpass[] = {556, 441, 341, 225};
    // Right-hand delays are 23 samples longer, so the two channels differ even though the input is
    // mono.
    static constexpr std::size_t kSpread = 23;
    for (std::size_t n : kComb) {
        combL_.push_back({std::vector<double>(n, 0.0)});
        combR_.push_back({std::vector<double>(n + kSpread, 0.0)});
    }
    for (std::size_t n : kAllpass) {
        apL_.push_back({std::vector<double>(n, 0.0)});
        apR_.push_back({std::vector<double>(n + kSpread, 0.0)});
    }
    // Feedback spans 0.7 to 0.98; it must stay below 1 or the tail would never die out.
    feedback_ = 0.7 + 0.28 * clamp01(roomSize);
    damp_ = 0.4 * clamp01(damping);
    wet1_ = 0.5 * (1.0 + clamp01(width));
    wet2_ = 0.5 * (1.0 - clamp01(width));
}

void Reverb::process(double in, double& outL, double& outR) {
    const double x = in * 0.015;  // Freeverb's fixed input gain
    double l = 0.0, r = 0.0;
    for (auto& c : combL_) l += c.process(x, feedback_, damp_);
    for (auto& c : combR_) r += c.process(x, feedback_, damp_);
    for (auto& a : apL_) l = a.process(l);
    for (auto& a : apR_) r = a.process(r);
    // Overwrites the outputs with wet signal only, so the caller adds the dry part. Width 1 keeps
    // the sides apart; width 0 gives both the same average.
    outL = l * wet1_ + r * wet2_;
    outR = r * wet1_ + l * wet2_;
}

// ---------------------------------------------------------------- buffers

void mixInto(Mono& dst, const Mono& src, std::size_t offset, double gain) {
    // Grows dst as needed and never shortens it, so sounds can be placed past its current end.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0);
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

double peakAbs(const std::vector<double>& x) {
    double p = 0.0;
    for (double v : x) p = std::max(p, std::abs(v));
    return p;
}

void scale(std::vector<double>& x, double gain) {
    for (double& v : x) v *= gain;
}

void normalizePeakDb(std::vector<double>& x, double peakDb) {
    const double p = peakAbs(x);
    // Silence is left alone, since its peak of 0 cannot be divided by.
    if (p > 0.0) scale(x, dbToGain(peakDb) / p);
}

void fadeIn(Mono& x, double seconds) {
    const std::size_t n = std::min(x.size(), secondsToFrames(seconds));
    for (std::size_t i = 0; i < n; ++i) x[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n));
}

void fadeOut(Mono& x, double seconds) {
    const std::size_t n = std::min(x.size(), secondsToFrames(seconds));
    const std::size_t start = x.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // i = n-1 (last sample) gets gain 0.
        const double k = static_cast<double>(n - 1 - i) / static_cast<double>(n);
        x[start + i] *= 0.5 - 0.5 * std::cos(kPi * k);
    }
}

// Subtracts the offset shaped by a window instead of as a constant, so samples already faded to 0
// at both ends stay there. Dividing by wsum makes the subtracted total equal sum, which leaves a
// mean of zero.
void removeDcWindowed(Mono& x) {
    // With fewer than three samples the window has no usable weight to divide by.
    if (x.size() < 3) return;
    double sum = 0.0, wsum = 0.0;
    const double n = static_cast<double>(x.size() - 1);
    std::vector<double> w(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        w[i] = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / n);  // Hann, 0 at both ends
        sum += x[i];
        wsum += w[i];
    }
    const double c = sum / wsum;
    for (std::size_t i = 0; i < x.size(); ++i) x[i] -= c * w[i];
}

// Order matters: fades shift the mean, so DC removal follows them, and it changes the peak, so
// normalising comes last. That final scaling disturbs neither the zero mean nor the silent ends.
Audio finishEffect(Mono x, double peakDb, double fadeInSec, double fadeOutSec) {
    fadeIn(x, fadeInSec);
    fadeOut(x, fadeOutSec);
    removeDcWindowed(x);
    normalizePeakDb(x, peakDb);
    return Audio{1, std::move(x)};
}

}  // namespace sfx
