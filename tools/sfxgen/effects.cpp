// Nine Lives - sfxgen: one-shot sound effects (mono, 0.05 - 1.5 s).
//
// Each function renders one effect from oscillators, envelopes, noise and
// filters, then finishEffect() fades the edges, removes DC and sets the peak.
// Peak levels differ on purpose so the effects sit together in the mix.
#include <array>
#include <cstdint>

#include "sounds.hpp"

namespace sfx {

namespace {

// A note inside a jingle: start time, MIDI pitch, how long it is held.
struct Note {
    double start;
    double midi;
    double gate;
};

// Renders a monophonic-style jingle voice: each note gets its own oscillator,
// envelope and a little delayed vibrato; notes may overlap while releasing.
template <class Voice>
Mono renderNotes(double seconds, const std::vector<Note>& notes, Voice&& voice) {
    Mono out(secondsToFrames(seconds), 0.0);
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const Note& note = notes[n];
        const std::size_t first = secondsToFrames(note.start);
        for (std::size_t i = first; i < out.size(); ++i) {
            const double t = static_cast<double>(i - first) * kDt;
            out[i] += voice(n, note, t);
        }
    }
    return out;
}

}  // namespace

// Springy upward chirp: a triangle glides up ~1.5 octaves with a decaying wobble.
Audio renderJump() {
    Osc body(Wave::Triangle), shine(Wave::Sine), edge(Wave::Square);
    edge.setPulseWidth(0.3);
    Svf lp;
    const Adsr env{0.004, 0.09, 0.45, 0.15};
    Mono m = render(0.30, [&](double t) {
        const double rise = 1.0 - std::exp(-t / 0.045);
        const double wobble = 0.08 * std::sin(kTwoPi * 17.0 * t) * std::exp(-t / 0.07);
        const double f = 330.0 * std::pow(2.0, 1.45 * rise + wobble);
        const double s = 0.8 * body.next(f) + 0.3 * shine.next(2.0 * f) + 0.12 * edge.next(f);
        return lp.process(s, 2500.0 + 2500.0 * std::exp(-t / 0.1), 0.7).low * env.level(t, 0.13);
    });
    return finishEffect(std::move(m), -3.0);
}

// Soft comic "poof": a low thump, a puff of filtered noise and a sliding "wah" down.
Audio renderDeath() {
    Osc thump(Wave::Sine), wah(Wave::Triangle), wah2(Wave::Sine);
    Svf puffFilter, wahFilter;
    Rng rng(0xD3A7);
    const Adsr wahEnv{0.03, 0.2, 0.7, 0.28};
    Mono m = render(0.95, [&](double t) {
        const double fThump = 42.0 + 95.0 * std::exp(-t / 0.05);
        const double thumpS = thump.next(fThump) * percEnv(t, 0.003, 0.16);

        const double puffCut = 250.0 + 2600.0 * std::exp(-t / 0.11);
        const double puff = puffFilter.process(rng.bipolar(), puffCut, 0.6).low * percEnv(t, 0.012, 0.13);

        double wahS = 0.0;
        const double tw = t - 0.07;
        if (tw > 0.0) {
            const double vib = tw > 0.1 ? 0.035 * std::sin(kTwoPi * 6.5 * (tw - 0.1)) : 0.0;
            const double f = 560.0 * std::pow(2.0, -1.6 * tw / 0.75 + vib);
            const double raw = 0.8 * wah.next(f) + 0.3 * wah2.next(2.0 * f);
            wahS = wahFilter.process(raw, 900.0 + 1600.0 * std::exp(-tw / 0.3), 1.2).low * wahEnv.level(tw, 0.55);
        }
        return 0.9 * thumpS + 0.55 * puff + 0.4 * wahS;
    });
    return finishEffect(std::move(m), -2.0);
}

// Short bright blip: two quick pulse steps upward.
Audio renderShieldSwitch() {
    Osc pulse(Wave::Square), sine(Wave::Sine);
    pulse.setPulseWidth(0.25);
    Svf lp;
    Mono m = render(0.11, [&](double t) {
        const double f = t < 0.032 ? 1318.5 : 1975.5;
        const double s = 0.5 * pulse.next(f) + 0.5 * sine.next(2.0 * f);
        return lp.process(s, 7000.0, 0.7).low * percEnv(t, 0.002, 0.04);
    });
    return finishEffect(std::move(m), -6.0, 0.002, 0.015);
}

// Metallic "bonk": inharmonic bar partials, an FM clang, a click and a low body.
Audio renderShieldImpact() {
    static constexpr std::array<double, 5> kRatio = {1.0, 2.756, 5.404, 8.933, 13.34};
    static constexpr std::array<double, 5> kAmp = {1.0, 0.6, 0.4, 0.25, 0.15};
    static constexpr std::array<double, 5> kTau = {0.32, 0.2, 0.13, 0.085, 0.055};
    std::array<Osc, 5> partial;
    Osc carrier(Wave::Sine), modulator(Wave::Sine), body(Wave::Sine);
    Svf clickFilter;
    Rng rng(0xB0B);
    Mono m = render(0.7, [&](double t) {
        const double drop = 1.0 + 0.15 * std::exp(-t / 0.012);
        const double f0 = 196.0 * drop;
        double bar = 0.0;
        for (std::size_t k = 0; k < partial.size(); ++k) bar += kAmp[k] * partial[k].next(f0 * kRatio[k]) * percEnv(t, 0.001, kTau[k]);
        const double index = 3.0 * std::exp(-t / 0.05);
        const double fm = carrier.next(420.0 * drop + 420.0 * index * modulator.next(588.0)) * percEnv(t, 0.001, 0.12);
        const double click = clickFilter.process(rng.bipolar(), 2600.0, 1.5).band * percEnv(t, 0.0005, 0.006);
        const double low = body.next(98.0 * drop) * percEnv(t, 0.002, 0.08);
        return 0.45 * bar + 0.3 * fm + 0.8 * click + 0.5 * low;
    });
    return finishEffect(std::move(m), -2.0, 0.001);
}

// Bird caught: two twinkly bell notes a fifth apart, rising.
Audio renderLifeShard() {
    Rng rng(0x5A4D);
    Svf air;
    const std::vector<Note> notes = {{0.0, 88.0, 0.0}, {0.085, 95.0, 0.0}};  // E6, B6
    Mono bells = renderNotes(0.55, notes, [](std::size_t n, const Note& note, double t) {
        const double f = midiToHz(note.midi);
        const double twinkle = n == 1 ? 1.0 + 0.25 * std::sin(kTwoPi * 22.0 * t) : 1.0;
        const double s = std::sin(kTwoPi * f * t) + 0.35 * std::sin(kTwoPi * 2.0 * f * t) * std::exp(-t / 0.08) +
                         0.2 * std::sin(kTwoPi * 3.01 * f * t) * std::exp(-t / 0.05);
        return s * twinkle * percEnv(t, 0.003, n == 1 ? 0.17 : 0.12);
    });
    for (std::size_t i = 0; i < bells.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        const double sparkle = percEnv(t, 0.001, 0.02) + percEnv(t - 0.085, 0.001, 0.02);
        bells[i] = 0.4 * bells[i] + 0.15 * air.process(rng.bipolar(), 8000.0, 0.8).high * sparkle;
    }
    return finishEffect(std::move(bells), -4.0);
}

// New life: a happy rising arpeggio C5 E5 G5 C6 (last note doubled a third up).
Audio renderNewLife() {
    const std::vector<Note> notes = {
        {0.00, 72.0, 0.06}, {0.07, 76.0, 0.06}, {0.14, 79.0, 0.06}, {0.21, 84.0, 0.26}, {0.21, 88.0, 0.26},
    };
    std::vector<Osc> pulses(notes.size(), Osc(Wave::Square));
    std::vector<Osc> sines(notes.size(), Osc(Wave::Sine));
    std::vector<Svf> filters(notes.size());
    const Adsr env{0.003, 0.08, 0.55, 0.16};
    Mono m = renderNotes(0.75, notes, [&](std::size_t n, const Note& note, double t) {
        const double vib = t > 0.12 ? 0.15 * std::sin(kTwoPi * 6.0 * (t - 0.12)) : 0.0;
        const double f = midiToHz(note.midi + vib);
        const double s = 0.45 * pulses[n].next(f) + 0.6 * sines[n].next(f);
        const double level = n == 4 ? 0.5 : 1.0;
        return level * filters[n].process(s, 4500.0, 0.7).low * env.level(t, note.gate);
    });
    return finishEffect(std::move(m), -3.0);
}

// Countdown tick: a clean A5 beep.
Audio renderCountdownTick() {
    const Adsr env{0.003, 0.03, 0.8, 0.04};
    Mono m = render(0.14, [&](double t) {
        return (std::sin(kTwoPi * 880.0 * t) + 0.15 * std::sin(kTwoPi * 1760.0 * t)) * env.level(t, 0.09);
    });
    return finishEffect(std::move(m), -4.0, 0.002, 0.01);
}

// Countdown go: an octave higher (A6) and longer, with a soft lower octave.
Audio renderCountdownGo() {
    const Adsr env{0.004, 0.08, 0.75, 0.15};
    Mono m = render(0.5, [&](double t) {
        const double s = std::sin(kTwoPi * 1760.0 * t) + 0.2 * std::sin(kTwoPi * 3520.0 * t) + 0.25 * std::sin(kTwoPi * 880.0 * t);
        return s * env.level(t, 0.33);
    });
    return finishEffect(std::move(m), -3.0);
}

// UI click: a very short tick of filtered noise and two decaying sines.
Audio renderButtonClick() {
    Rng rng(0xC11C);
    Svf bp;
    Mono m = render(0.06, [&](double t) {
        const double tick = std::sin(kTwoPi * 2300.0 * t) * percEnv(t, 0.0005, 0.006);
        const double noise = bp.process(rng.bipolar(), 4000.0, 2.0).band * percEnv(t, 0.0003, 0.003);
        const double knock = std::sin(kTwoPi * 700.0 * t) * percEnv(t, 0.0008, 0.012);
        return tick + 0.9 * noise + 0.4 * knock;
    });
    return finishEffect(std::move(m), -8.0, 0.001, 0.01);
}

// Life lost: a sad descending A4 F4 D4, the last note sagging with vibrato.
Audio renderLifeLost() {
    const std::vector<Note> notes = {{0.0, 69.0, 0.19}, {0.22, 65.0, 0.19}, {0.44, 62.0, 0.42}};
    std::vector<Osc> saws(notes.size(), Osc(Wave::Saw));
    std::vector<Osc> subs(notes.size(), Osc(Wave::Sine));
    std::vector<Svf> filters(notes.size());
    const Adsr env{0.02, 0.12, 0.7, 0.16};
    Mono m = renderNotes(1.05, notes, [&](std::size_t n, const Note& note, double t) {
        double pitch = note.midi;
        if (n == 2) pitch += -0.9 * smoothstep((t - 0.15) / 0.45) + (t > 0.12 ? 0.18 * std::sin(kTwoPi * 5.5 * (t - 0.12)) : 0.0);
        const double f = midiToHz(pitch);
        const double wah = 700.0 + 1300.0 * std::exp(-t / 0.12);  // muted-trombone "wah"
        const double s = 0.55 * saws[n].next(f) + 0.5 * subs[n].next(f);
        return filters[n].process(s, wah, 1.8).low * env.level(t, note.gate);
    });
    return finishEffect(std::move(m), -3.0, 0.002, 0.02);
}

// Game over: a longer descending jingle landing on a low C chord.
Audio renderGameOver() {
    const std::vector<Note> melody = {
        {0.00, 76.0, 0.13}, {0.15, 74.0, 0.13}, {0.30, 71.0, 0.13}, {0.45, 67.0, 0.13},
        {0.60, 65.0, 0.18}, {0.80, 62.0, 0.18}, {1.00, 60.0, 0.22},
    };
    const std::vector<Note> chord = {{1.00, 48.0, 0.22}, {1.00, 55.0, 0.22}, {1.02, 64.0, 0.2}};
    std::vector<Osc> leads(melody.size(), Osc(Wave::Square));
    std::vector<Osc> leadSines(melody.size(), Osc(Wave::Sine));
    std::vector<Svf> leadFilters(melody.size());
    for (auto& o : leads) o.setPulseWidth(0.3);
    const Adsr leadEnv{0.005, 0.07, 0.6, 0.12};
    Mono m = renderNotes(1.45, melody, [&](std::size_t n, const Note& note, double t) {
        const bool last = n + 1 == melody.size();
        const double vib = last && t > 0.08 ? 0.2 * std::sin(kTwoPi * 5.0 * (t - 0.08)) : 0.0;
        const double f = midiToHz(note.midi + vib);
        const double s = 0.45 * leads[n].next(f) + 0.6 * leadSines[n].next(f);
        const Adsr env = last ? Adsr{0.005, 0.1, 0.7, 0.2} : leadEnv;
        return leadFilters[n].process(s, 3000.0, 0.7).low * env.level(t, note.gate);
    });
    std::vector<Osc> pads(chord.size(), Osc(Wave::Triangle));
    const Adsr padEnv{0.01, 0.15, 0.6, 0.2};
    Mono low = renderNotes(1.45, chord, [&](std::size_t n, const Note& note, double t) {
        return pads[n].next(midiToHz(note.midi)) * padEnv.level(t, note.gate);
    });
    mixInto(m, low, 0, 0.4);
    return finishEffect(std::move(m), -2.0, 0.002, 0.02);
}

// Coin: the classic two-step B5 -> E6 square chime.
Audio renderCoin() {
    Osc pulse(Wave::Square), sine(Wave::Sine);
    Svf lp;
    Mono m = render(0.45, [&](double t) {
        const double f = t < 0.075 ? 987.77 : 1318.51;
        const double env = t < 0.075 ? percEnv(t, 0.001, 0.5) : std::exp(-(t - 0.075) / 0.12) * std::exp(-0.075 / 0.5);
        const double s = 0.5 * pulse.next(f) + 0.5 * sine.next(f);
        return lp.process(s, 6000.0, 0.7).low * env;
    });
    return finishEffect(std::move(m), -4.0);
}

// Speed bonus: a rising whoosh of band-passed noise with a rising tone inside.
Audio renderSpeedBonus() {
    Rng rng(0x5EED);
    Svf bp1, bp2;
    Osc tone(Wave::Sine), tone2(Wave::Triangle);
    const double len = 0.9;
    Mono m = render(len, [&](double t) {
        const double x = t / len;
        const double sweep = smoothstep(x * 1.15);
        const double cutoff = 300.0 * std::pow(2.0, 4.2 * sweep);
        const double env = x < 0.7 ? std::pow(x / 0.7, 2.0) : std::pow(1.0 - (x - 0.7) / 0.3, 2.0);
        const double n = rng.bipolar();
        const double air = 0.7 * bp1.process(n, cutoff, 2.5).band + 0.4 * bp2.process(n, cutoff * 1.5, 4.0).band;
        const double f = 400.0 * std::pow(2.0, 2.0 * sweep);
        const double sing = 0.6 * tone.next(f) + 0.2 * tone2.next(2.0 * f);
        return (air + 0.25 * sing) * env;
    });
    return finishEffect(std::move(m), -3.0, 0.005, 0.02);
}

}  // namespace sfx

namespace sfx {

// A tin can rolling on the pavement, as a seamless loop of 1.2 s: knocks of a
// thin metal shell (a few inharmonic modes with short attacks) at an uneven
// but repeating rhythm over a low rolling grind. Every part is periodic in
// the loop: the grind's partials fit whole cycles into it, and the knocks are
// rendered on a circle, so a knock's ring near the end carries on at the start.
Audio renderRattleLoop() {
    constexpr double kLoop = 1.2;
    const std::size_t n = secondsToFrames(kLoop);
    Mono m(n, 0.0);

    struct Knock {
        double at, gain, pitch;
    };
    // A knock near each end, so that the loop sounds as busy across its seam as inside it.
    const std::array<Knock, 12> knocks = {{{0.020, 0.85, 1.00}, {0.125, 0.55, 1.07}, {0.240, 0.75, 0.96},
                                           {0.330, 0.45, 1.12}, {0.440, 0.85, 1.02}, {0.570, 0.50, 0.93},
                                           {0.655, 0.70, 1.05}, {0.780, 0.60, 0.98}, {0.870, 0.80, 1.10},
                                           {0.990, 0.50, 0.95}, {1.070, 0.60, 1.03}, {1.165, 0.85, 0.99}}};
    const std::array<double, 4> modes = {1870.0, 3110.0, 4620.0, 6930.0};
    const std::array<double, 4> modeGain = {1.0, 0.7, 0.45, 0.25};
    const std::array<double, 4> modeTau = {0.045, 0.03, 0.02, 0.012};
    constexpr double kRingSec = 0.25, kAttackSec = 0.0015;
    const std::size_t ring = secondsToFrames(kRingSec);
    for (const Knock& k : knocks) {
        const std::size_t first = secondsToFrames(k.at);
        for (std::size_t j = 0; j < ring; ++j) {
            const double t = static_cast<double>(j) * kDt;
            const double attack = t < kAttackSec ? smoothstep(t / kAttackSec) : 1.0;
            double s = 0.0;
            for (std::size_t q = 0; q < modes.size(); ++q)
                s += modeGain[q] * std::sin(kTwoPi * modes[q] * k.pitch * t) * std::exp(-t / modeTau[q]);
            m[(first + j) % n] += k.gain * attack * s;
        }
    }
    // The grind: partials on whole cycles of the loop, swelling twice per loop.
    for (int h = 30; h <= 180; h += 7) {
        const double f = h / kLoop;
        const double phase = 0.37 * h;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) * kDt;
            const double swell = 0.6 + 0.4 * std::sin(kTwoPi * 2.0 * t / kLoop);
            m[i] += 0.02 * swell * std::sin(kTwoPi * f * t + phase) / (1.0 + 0.01 * h);
        }
    }
    // Removing the mean keeps the loop periodic (unlike the edge fades of an effect).
    double mean = 0.0;
    for (double s : m) mean += s;
    mean /= static_cast<double>(n);
    for (double& s : m) s -= mean;
    normalizePeakDb(m, -6.0);
    return Audio{1, std::move(m)};
}

// The dragon's explosion: a deep thump that drops in pitch, a roar of noise
// whose brightness falls away, and a rumbling tail.
Audio renderBoom() {
    Osc thump(Wave::Sine), body(Wave::Triangle);
    Svf roarFilter, rumbleFilter;
    Rng rng(0xB00F);
    Mono m = render(1.3, [&](double t) {
        const double fThump = 34.0 + 110.0 * std::exp(-t / 0.09);
        const double thumpS = (0.8 * thump.next(fThump) + 0.25 * body.next(fThump * 1.5)) * percEnv(t, 0.004, 0.28);
        const double noise = rng.bipolar();
        const double roar = roarFilter.process(noise, 180.0 + 3800.0 * std::exp(-t / 0.12), 0.7).low * percEnv(t, 0.006, 0.22);
        const double rumble = rumbleFilter.process(noise, 120.0 + 140.0 * std::exp(-t / 0.5), 1.1).low * percEnv(t, 0.05, 0.5);
        return 0.9 * thumpS + 0.6 * roar + 0.9 * rumble;
    });
    return finishEffect(std::move(m), -1.5, 0.003, 0.2);
}

// Focus tick: a soft, short wooden tick, quieter than the click.
Audio renderFocusTick() {
    Mono m = render(0.06, [&](double t) {
        return std::sin(kTwoPi * 1500.0 * t) * percEnv(t, 0.0005, 0.008) + 0.3 * std::sin(kTwoPi * 520.0 * t) * percEnv(t, 0.0008, 0.01);
    });
    return finishEffect(std::move(m), -14.0, 0.001, 0.008);
}

// The menus' tune: a slow music-box loop over eight bars (C, Am, F, G twice,
// the second time an octave lower at the top) on a soft pad whose cycles fit
// the loop exactly. Notes ringing past the end are folded onto the start, so
// the loop has no seam.
Audio renderMusicMenu() {
    const double beat = 0.625, offset = 0.08;
    const double roots[] = {60.0, 57.0, 53.0, 55.0};
    const double thirds[] = {4.0, 3.0, 4.0, 4.0};
    std::vector<Note> notes;
    for (int bar = 0; bar < 8; ++bar) {
        const double r = roots[bar % 4], t0 = offset + bar * 4 * beat, top = bar < 4 ? 24.0 : 12.0;
        notes.push_back({t0, r - 12.0, 3.5 * beat});
        const double arp[] = {r + 12.0, r + 12.0 + thirds[bar % 4], r + 19.0, r + top};
        for (int i = 0; i < 4; ++i) notes.push_back({t0 + i * beat, arp[i], 0.7 * beat});
    }
    std::vector<Osc> sines(notes.size(), Osc(Wave::Sine));
    std::vector<Osc> overtones(notes.size(), Osc(Wave::Sine));
    const Adsr env{0.006, 0.3, 0.25, 0.3};
    const double loopSec = 32 * beat;
    Mono m = renderNotes(loopSec + 3.0, notes, [&](std::size_t n, const Note& note, double t) {
        const double f = midiToHz(note.midi);
        const double s = sines[n].next(f) + 0.25 * overtones[n].next(3.0 * f) * std::exp(-t / 0.15);
        return (note.midi < 55.0 ? 0.6 : 0.45) * s * env.level(t, note.gate);
    });
    const std::size_t loop = secondsToFrames(loopSec);
    for (std::size_t i = loop; i < m.size(); ++i) m[i % loop] += m[i];
    m.resize(loop);
    const double cycles = std::round(midiToHz(48.0) * loopSec);
    for (std::size_t i = 0; i < loop; ++i)
        m[i] += 0.12 * std::sin(kTwoPi * cycles * static_cast<double>(i) / static_cast<double>(loop));
    const double gain = dbToGain(-6.0) / peakAbs(m);
    Audio out;
    out.channels = 1;
    out.samples.resize(loop);
    for (std::size_t i = 0; i < loop; ++i) out.samples[i] = gain * m[i];
    return out;
}

}  // namespace sfx
