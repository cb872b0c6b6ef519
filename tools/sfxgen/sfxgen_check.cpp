// Nine Lives - sfxgen_check: runs sfxgen into a temporary directory and checks
// every WAV it writes. Independent of the generator's code on purpose: it has
// its own WAV parser and its own list of the files the game expects.
//
//   sfxgen_check PATH_TO_SFXGEN   self-test, then the full check of the generator
//   sfxgen_check --self-test      only the self-test (the checker must reject broken files)
//
// Exit code 0 only if everything passed. Ends with "N passed, N failed".
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
// The Windows C runtime spells these calls with a leading underscore; the aliases let
// checkGenerator use one spelling on each platform.
#define popen _popen
#define pclose _pclose
#endif

namespace fs = std::filesystem;

namespace {

// ------------------------------------------------------------------ limits
constexpr int kRate = 44100;
// Divisor that turns 16-bit sample magnitudes into fractions of full scale; a sample of 3277 gives
// 0.1, which is -20 dB.
constexpr double kFullScale = 32768.0;
constexpr int kMaxPeak = 29204;            // -1 dBFS
constexpr int kMinPeak = 3277;             // -20 dBFS: anything quieter is a broken render
// In sample units this is 0.002 * 32768 = 65.5, so a channel mean of 66 fails and one of 65
// passes.
constexpr double kMaxMeanFs = 0.002;       // DC offset limit, fraction of full scale
constexpr double kEffectMinSec = 0.05, kEffectMaxSec = 1.5;
constexpr double kMusicMinSec = 16.0, kMusicMaxSec = 24.0;
constexpr double kLoopMinSec = 0.25, kLoopMaxSec = 4.0;  // short effect loops ("loop_...")
constexpr int kEdgeSample = 328;           // |first|, |last| sample of an effect: 1 % FS
constexpr double kOnsetSec = 0.00025;      // an effect's first 0.25 ms ...
constexpr int kOnsetMax = 6554;            // ... stays below 20 % FS (no hard attack click)
constexpr double kTailSec = 0.001;         // an effect's last 1 ms ...
constexpr int kTailMax = 1638;             // ... stays below 5 % FS (it has faded out)
constexpr int kSeamMaxJump = 655;          // music: |s[last] - s[0]| per channel, 2 % FS
constexpr double kSeamJumpVsTypical = 6.0; // ... and at most 6x the RMS sample-to-sample step
constexpr double kSeamWindowSec = 0.05;    // music: RMS of first / last 50 ms ...
constexpr double kSeamRmsFactor = 3.0;     // ... within this factor of each other
// Click detector: a sample step much larger than the steps around it (+-16 samples,
// leaving out the direct neighbours)
// is a discontinuity. Music is treated as a loop (so the seam is checked like any
// other point, wherever the loop was cut); effects as if silence surrounded them.
// Real content here stays below ~9 (noise bursts, fast attacks, band-limited pulse
// edges); a cut note or a loop whose tail was not wrapped gives 15-30+.
constexpr int kClickHalfWindow = 16;
// Added in quadrature to the neighbours' RMS in worstClick. With silence around it, a step of 60
// scores 60 / 5 = 12 and still passes, while 61 scores 12.2 and fails.
constexpr double kClickFloor = 5.0;        // LSB, so that near-silence does not count
constexpr double kClickMaxRatio = 12.0;

// Compared with the output of --list in both directions and then used to pick the files to read
// back, so a sound added to or removed from the generator must be changed here too. The prefixes
// "music_" and "loop_" also select the rules in checkWavBytes.
const std::vector<std::string> kExpectedFiles = {
    "music_street.wav",  "jump.wav",           "death.wav",        "shield_switch.wav", "shield_impact.wav",
    "life_shard.wav",    "new_life.wav",       "countdown_tick.wav", "countdown_go.wav", "button_click.wav",
    "life_lost.wav",     "game_over.wav",      "coin.wav",         "speed_bonus.wav",  "boom.wav",
    "loop_rattle.wav",   "focus_tick.wav",     "music_menu.wav",
};

// ------------------------------------------------------------------ WAV parsing
struct Wav {
    // All zero until parseWav has read a fmt chunk.
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;  // interleaved
    // The zero-channel guard avoids a division by zero on a default-constructed Wav.
    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // Does no bounds check: callers must keep frame below frames() and ch below channels. Samples
    // of one frame lie side by side, so in stereo frame 3, channel 1 is samples[7].
    int at(std::size_t frame, int ch) const { return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)]; }
};

// Builds the value byte by byte, so the result does not depend on the host's byte order or on
// alignment. The caller must make sure that four bytes exist at p.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t p) {
    return static_cast<std::uint32_t>(b[p]) | (static_cast<std::uint32_t>(b[p + 1]) << 8) |
           (static_cast<std::uint32_t>(b[p + 2]) << 16) | (static_cast<std::uint32_t>(b[p + 3]) << 24);
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t p) {
    return static_cast<std::uint16_t>(b[p] | (b[p + 1] << 8));
}
// Compares exactly four bytes, so the blank in "fmt " counts and the terminating zero does not.
bool tagIs(const std::vector<std::uint8_t>& b, std::size_t p, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(p));
}

// Errors come in two kinds. Those that make the rest unreadable return nullopt; a wrong RIFF size,
// block align or byte rate is only noted and parsing goes on, so a returned Wav does not mean that
// errors is empty.
std::optional<Wav> parseWav(const std::vector<std::uint8_t>& b, std::vector<std::string>& errors) {
    // 44 bytes are the 12-byte RIFF header, an 8-byte chunk header with 16 bytes of fmt, and the
    // 8-byte data header. The check also covers the fixed-offset reads just below.
    if (b.size() < 44) {
        errors.push_back("file too short for a WAV header (" + std::to_string(b.size()) + " bytes)");
        return std::nullopt;
    }
    if (!tagIs(b, 0, "RIFF") || !tagIs(b, 8, "WAVE")) {
        errors.push_back("not a RIFF/WAVE file");
        return std::nullopt;
    }
    // The RIFF size leaves out its own tag and size field, hence the 8: a file of 1044 bytes must
    // store 1036.
    if (le32(b, 4) != b.size() - 8) errors.push_back("RIFF size " + std::to_string(le32(b, 4)) + " != file size - 8");
    Wav w;
    bool haveFmt = false, haveData = false;
    std::size_t p = 12;
    // Walks the chunks in file order; a tag that is neither fmt nor data is skipped by its size.
    // Needing 8 bytes per round guarantees that the tag and size can be read.
    while (p + 8 <= b.size()) {
        const std::uint32_t size = le32(b, p + 4);
        const std::size_t body = p + 8;
        if (body + size > b.size()) {
            errors.push_back("chunk runs past the end of the file");
            return std::nullopt;
        }
        if (tagIs(b, p, "fmt ")) {
            // The fields read below end at body + 15, so a smaller chunk would make them read into
            // whatever follows it.
            if (size < 16) {
                errors.push_back("fmt chunk too small");
                return std::nullopt;
            }
            w.format = le16(b, body);
            w.channels = le16(b, body + 2);
            w.rate = static_cast<int>(le32(b, body + 4));
            const std::uint32_t byteRate = le32(b, body + 8);
            const int blockAlign = le16(b, body + 12);
            w.bits = le16(b, body + 14);
            // A frame takes channels * bits / 8 bytes, for example 2 for 16-bit mono and 4 for
            // 16-bit stereo.
            if (blockAlign != w.channels * w.bits / 8) errors.push_back("inconsistent block align");
            if (byteRate != static_cast<std::uint32_t>(w.rate) * static_cast<std::uint32_t>(blockAlign)) errors.push_back("inconsistent byte rate");
            haveFmt = true;
        } else if (tagIs(b, p, "data")) {
            // The data bytes can only be interpreted with the channel count and sample width from
            // fmt, so that chunk has to come first.
            if (!haveFmt) {
                errors.push_back("data chunk before fmt chunk");
                return std::nullopt;
            }
            // Format code 1 is integer PCM; the sample loop below reads two bytes per value and
            // depends on this.
            if (w.format != 1 || w.bits != 16) {
                errors.push_back("not 16-bit PCM (format " + std::to_string(w.format) + ", " + std::to_string(w.bits) + " bits)");
                return std::nullopt;
            }
            // The channel test must stay first: with zero channels the modulo would divide by
            // zero.
            if (w.channels < 1 || size % static_cast<std::uint32_t>(2 * w.channels) != 0) {
                errors.push_back("data size is not a whole number of frames");
                return std::nullopt;
            }
            w.samples.resize(size / 2);
            // The cast to a signed type restores negative values: the bytes FF FF read as 65535
            // and become -1.
            for (std::size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<std::int16_t>(le16(b, body + 2 * i));
            haveData = true;
        }
        // RIFF chunks are padded to an even length and the pad byte is not counted in the size, so
        // a 5-byte body advances by 6. Without this, the next tag would be read one byte too
        // early.
        p = body + size + (size & 1u);
    }
    // A data chunk of length zero still counts as present; such a file is turned away later by the
    // minimum frame count in checkWavBytes.
    if (!haveFmt || !haveData) {
        errors.push_back("missing fmt or data chunk");
        return std::nullopt;
    }
    return w;
}

// ------------------------------------------------------------------ measurements
double toDb(double fraction) { return fraction > 0.0 ? 20.0 * std::log10(fraction) : -999.0; }

// RMS in sample units over the half-open range [from, to); an empty range gives 0. The caller must
// keep to within frames().
double rmsOf(const Wav& w, int ch, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(w.at(i, ch)) * w.at(i, ch);
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Largest step found, relative to the steps around it, and the frame just before that step.
struct Click {
    double ratio = 0.0;
    std::size_t frame = 0;
};

// Turns the channel into sample-to-sample steps, slides a window of 33 steps over them and divides
// each step by the RMS of the 30 that remain once the step and its two neighbours are taken out.
// With loop set the file must not be empty, because positions are taken modulo n.
Click worstClick(const Wav& w, int ch, bool loop) {
    const std::size_t n = w.frames();
    auto sample = [&](long i) -> double {
        // The remainder is taken twice because % keeps the sign of a negative index: with n = 100,
        // i = -17 gives -17, then 83, and wraps to the end of the loop.
        if (loop) return w.at(static_cast<std::size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n)), ch);
        return i < 0 || i >= static_cast<long>(n) ? 0.0 : static_cast<double>(w.at(static_cast<std::size_t>(i), ch));
    };
    // steps d[i] = s[i+1] - s[i] for i in [-H-1, n+H]; with loop, d[n-1] is the seam.
    const long h = kClickHalfWindow;
    // The window around step -1 reaches back to -h - 1 = -17, so that step is stored at index 0
    // and each access subtracts first.
    const long first = -h - 1, last = static_cast<long>(n) + h;
    std::vector<double> d(static_cast<std::size_t>(last - first + 1));
    for (long i = first; i <= last; ++i) d[static_cast<std::size_t>(i - first)] = sample(i + 1) - sample(i);
    auto sq = [&](long i) { const double v = d[static_cast<std::size_t>(i - first)]; return v * v; };
    double window = 0.0;  // sum of squares over [i-h, i+h]
    // Sums the window for the first centre, i = -1, which spans steps -17 to 15.
    for (long i = -h - 1; i <= h - 1; ++i) window += sq(i);
    Click worst;
    // Step -1 leads into sample 0 and step n - 1 leads out of the last sample. For an effect these
    // are the jumps from and to silence; for a loop both are the same seam.
    for (long i = -1; i < static_cast<long>(n); ++i) {
        // Adds the step that enters on the right and drops the one that leaves on the left, so the
        // cost per frame does not grow with the window size.
        if (i > -1) window += sq(i + h) - sq(i - h - 1);  // the first window is already summed
        // The step itself and its direct neighbours are left out, so that a
        // one-sample spike (two opposite steps) counts as a click too.
        const double others = std::max(0.0, window - sq(i - 1) - sq(i) - sq(i + 1)) / (2.0 * h - 2.0);
        const double ratio = std::sqrt(sq(i)) / std::sqrt(others + kClickFloor * kClickFloor);
        // Step -1 has no frame of its own and is reported as frame 0. Since only a strictly larger
        // ratio replaces the worst, a bad loop seam is reported there and not again at the end.
        if (ratio > worst.ratio) worst = {ratio, static_cast<std::size_t>(i < 0 ? 0 : i)};
    }
    return worst;
}

// An empty errors list means that the file passed. The summary stays empty when checkWavBytes
// returns early.
struct Report {
    std::vector<std::string> errors;
    std::string summary;
};

// Every argument travels as a double, so the format may only use floating-point conversions, at
// most four; integers are printed with %.0f. Unused arguments are ignored, and text beyond 255
// characters is cut off.
std::string fmt(const char* f, double a, double b = 0, double c = 0, double d = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, f, a, b, c, d);
    return buf;
}

// Judges one file in memory, for both the self-test and the real output. The name only selects the
// rules. Failures are collected rather than stopping at the first, except when the bytes cannot be
// parsed or there are too few frames.
Report checkWavBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    Report r;
    const auto parsed = parseWav(bytes, r.errors);
    if (!parsed) return r;
    const Wav& w = *parsed;
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    const bool music = name.rfind("music_", 0) == 0;
    // Music and short effect loops play looped: their seam is checked, not their edges.
    const bool effectLoop = name.rfind("loop_", 0) == 0;
    const bool loop = music || effectLoop;

    if (w.rate != kRate) r.errors.push_back("sample rate " + std::to_string(w.rate) + " != 44100");
    // Music may have one or two channels; effects, including the short loops, must have exactly
    // one.
    if (music ? (w.channels != 1 && w.channels != 2) : w.channels != 1)
        r.errors.push_back(std::to_string(w.channels) + " channels (effects must be mono, music mono or stereo)");
    const std::size_t n = w.frames();
    // Uses the required rate, not the one in the header, so a file with a wrong rate is reported
    // for that and does not get a misleading duration as well.
    const double seconds = static_cast<double>(n) / kRate;
    const double minSec = music ? kMusicMinSec : effectLoop ? kLoopMinSec : kEffectMinSec;
    const double maxSec = music ? kMusicMaxSec : effectLoop ? kLoopMaxSec : kEffectMaxSec;
    if (seconds < minSec || seconds > maxSec) r.errors.push_back(fmt("duration %.3f s outside [%.2f, %.2f] s", seconds, minSec, maxSec));
    // Later steps divide by n and n - 1 and take indices modulo n, so an empty file has to leave
    // here.
    if (n < 64) {
        r.errors.push_back("too few frames to analyse");
        return r;
    }

    int peak = 0;
    // Kept as int because -32768 has the magnitude 32768, which does not fit into 16 bits.
    for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Such a file also exceeds kMaxPeak and therefore gets two messages.
    if (peak >= 32767) r.errors.push_back("samples at full scale (clipping)");
    if (peak > kMaxPeak) r.errors.push_back(fmt("peak %.2f dBFS above -1 dBFS", toDb(peak / kFullScale)));
    if (peak < kMinPeak) r.errors.push_back(fmt("peak %.2f dBFS: (nearly) silent", toDb(peak / kFullScale)));

    // Worst values over the channels, kept for the summary line; the pass or fail decisions are
    // made per channel inside the loop. The RMS ratio starts at 1, the value for equal levels.
    double worstRms = 0.0, worstMean = 0.0, worstSeam = 0.0, worstRatio = 1.0, worstClickRatio = 0.0;
    for (int ch = 0; ch < w.channels; ++ch) {
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) sum += w.at(i, ch);
        const double mean = sum / static_cast<double>(n);
        worstMean = std::max(worstMean, std::abs(mean));
        worstRms = std::max(worstRms, rmsOf(w, ch, 0, n));
        if (std::abs(mean) > kMaxMeanFs * kFullScale) r.errors.push_back(fmt("DC offset: channel %.0f mean %.1f", ch, mean));
        const Click click = worstClick(w, ch, loop);
        worstClickRatio = std::max(worstClickRatio, click.ratio);
        if (click.ratio > kClickMaxRatio)
            r.errors.push_back(fmt("click at %.4f s on channel %.0f: a step %.1fx larger than its neighbours'", static_cast<double>(click.frame) / kRate, ch, click.ratio));

        if (!loop) {
            const int first = std::abs(w.at(0, ch)), last = std::abs(w.at(n - 1, ch));
            if (first > kEdgeSample) r.errors.push_back(fmt("does not start at silence (|s[0]| = %.0f)", first));
            if (last > kEdgeSample) r.errors.push_back(fmt("does not end at silence (|s[last]| = %.0f)", last));
            int onset = 0, tail = 0;
            // At 44100 Hz the onset covers 11 + 1 = 12 frames and the tail 44.
            const std::size_t onsetN = static_cast<std::size_t>(kOnsetSec * kRate) + 1, tailN = static_cast<std::size_t>(kTailSec * kRate);
            for (std::size_t i = 0; i < onsetN && i < n; ++i) onset = std::max(onset, std::abs(w.at(i, ch)));
            // Limiting tailN to n keeps the unsigned subtraction from wrapping around.
            for (std::size_t i = n - std::min(n, tailN); i < n; ++i) tail = std::max(tail, std::abs(w.at(i, ch)));
            if (onset > kOnsetMax) r.errors.push_back(fmt("hard onset: %.0f within the first 0.25 ms", onset));
            if (tail > kTailMax) r.errors.push_back(fmt("no fade-out: %.0f within the last 1 ms", tail));
        } else {
            // Seam: the loop's last sample must run smoothly into its first.
            const double jump = std::abs(static_cast<double>(w.at(n - 1, ch)) - w.at(0, ch));
            // The typical step is the RMS of the n - 1 steps inside the file. The seam step is
            // left out so that it cannot raise the value it is compared with.
            double stepSum = 0.0;
            for (std::size_t i = 1; i < n; ++i) {
                const double d = static_cast<double>(w.at(i, ch)) - w.at(i - 1, ch);
                stepSum += d * d;
            }
            const double typicalStep = std::sqrt(stepSum / static_cast<double>(n - 1));
            worstSeam = std::max(worstSeam, jump);
            // The fixed limit catches large jumps in loud, bright material; the relative one below
            // catches smaller jumps in smooth material. With a typical step of 20, a jump of 130
            // passes here but fails there, since 6 * 20 = 120.
            if (jump > kSeamMaxJump) r.errors.push_back(fmt("loop seam jump %.0f on channel %.0f (limit %.0f)", jump, ch, kSeamMaxJump));
            // The division in the message cannot be by zero: a typical step of 0 means that all
            // samples are equal, and then the jump is 0 too and the test is false.
            if (jump > kSeamJumpVsTypical * typicalStep)
                r.errors.push_back(fmt("loop seam jump %.0f is %.1fx the typical sample step %.1f", jump, jump / typicalStep, typicalStep));
            const std::size_t win = static_cast<std::size_t>(kSeamWindowSec * kRate);
            const double head = rmsOf(w, ch, 0, win), end = rmsOf(w, ch, n - win, n);
            // Larger over smaller, so a rise and a drop are treated alike: 300 against 1200 gives
            // 4 and fails. The lower bound of 1 avoids dividing by zero when one side is silent.
            const double ratio = std::max(head, end) / std::max(1.0, std::min(head, end));
            worstRatio = std::max(worstRatio, ratio);
            if (ratio > kSeamRmsFactor)
                r.errors.push_back(fmt("level jump across the loop seam: RMS first/last 50 ms %.1f / %.1f (x%.2f)", head, end, ratio));
        }
    }
    r.summary = fmt("%6.3f s  peak %6.2f dBFS  rms %6.2f dBFS  |mean| %.1f", seconds, toDb(peak / kFullScale), toDb(worstRms / kFullScale), worstMean);
    r.summary += fmt("  click ratio %.1f", worstClickRatio);
    if (loop) r.summary += fmt("  seam jump %.0f (%.4f FS)  seam rms ratio %.2f", worstSeam, worstSeam / kFullScale, worstRatio);
    return r;
}

// ------------------------------------------------------------------ bookkeeping
int gPassed = 0, gFailed = 0;

// The one place that changes the counters, from which main derives its exit code. Any lines in why
// are printed whatever ok says, so callers pass them only for failures.
void record(bool ok, const std::string& what, const std::vector<std::string>& why = {}, const std::string& info = "") {
    (ok ? gPassed : gFailed)++;
    std::printf("%s %s%s%s\n", ok ? "PASS" : "FAIL", what.c_str(), info.empty() ? "" : "  ", info.c_str());
    for (const auto& e : why) std::printf("       - %s\n", e.c_str());
}

// Gives nullopt only when the file cannot be opened. An empty file yields an empty vector, which
// parseWav then reports as too short.
std::optional<std::vector<std::uint8_t>> readFile(const fs::path& p) {
    // Binary mode matters on Windows, where text mode would translate line-ending bytes inside the
    // sample data.
    std::ifstream f(p, std::ios::binary);
    if (!f) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string quote(const std::string& s) { return "\"" + s + "\""; }

// ------------------------------------------------------------------ self-test
// Hand-made good and broken files: the checker must accept the good ones and
// reject each broken one. This proves the checks can actually fail.
std::vector<std::uint8_t> makeWav(const std::vector<double>& interleaved, int channels, int rate = kRate, double scale = 32767.0) {
    std::vector<std::uint8_t> b;
    // Writes the low byte first; p32 sends its low half first through p16, which gives
    // little-endian order for both widths.
    auto p16 = [&](std::uint32_t v) { b.push_back(static_cast<std::uint8_t>(v)); b.push_back(static_cast<std::uint8_t>(v >> 8)); };
    auto p32 = [&](std::uint32_t v) { p16(v & 0xFFFF); p16(v >> 16); };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    const std::uint32_t data = static_cast<std::uint32_t>(interleaved.size() * 2);
    // 36 is the 44-byte header without the first 8 bytes, matching the size rule in parseWav.
    tag("RIFF"); p32(36 + data); tag("WAVE");
    tag("fmt "); p32(16); p16(1); p16(static_cast<std::uint32_t>(channels)); p32(static_cast<std::uint32_t>(rate));
    p32(static_cast<std::uint32_t>(rate * channels * 2)); p16(static_cast<std::uint32_t>(channels * 2)); p16(16);
    tag("data"); p32(data);
    for (double x : interleaved) {
        // Clamping before the narrowing cast makes too loud input flatten at full scale, as the
        // clipping case needs; otherwise it would wrap to the opposite sign.
        const long v = std::lround(std::clamp(x * scale, -32768.0, 32767.0));
        p16(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    }
    return b;
}

std::vector<double> toneEffect(double seconds, double amp, double fadeSec, double fadeOutSec) {
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    std::vector<double> x(n);
    // Fade lengths in frames. A length of 0 turns that fade off, which the click and abrupt-ending
    // cases rely on.
    const double fi = fadeSec * kRate, fo = fadeOutSec * kRate;
    for (std::size_t i = 0; i < n; ++i) {
        double g = 1.0;
        if (fi > 0 && static_cast<double>(i) < fi) g *= 0.5 - 0.5 * std::cos(3.14159265358979 * static_cast<double>(i) / fi);
        // Is 0 for the last sample, so any fade-out brings that sample exactly to silence.
        const double fromEnd = static_cast<double>(n - 1 - i);
        if (fo > 0 && fromEnd < fo) g *= 0.5 - 0.5 * std::cos(3.14159265358979 * fromEnd / fo);
        // A cosine starts at its peak. Without a fade-in, an amplitude of 0.5 makes the first
        // sample about 16384, far above kEdgeSample.
        x[i] = amp * g * std::cos(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / kRate);
    }
    return x;
}

// Stereo test "music": two partials times an amplitude envelope env(t in [0,1)).
template <class Env>
std::vector<double> loopMusic(double seconds, double hz, Env&& env) {
    // The result loops smoothly only if hz * seconds is a whole number and the envelope has equal
    // values at both ends. For 110 Hz over 18 s that is 1980 cycles; 110.1 Hz gives 1981.8 and
    // breaks off inside a cycle.
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    std::vector<double> x(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double a = env(static_cast<double>(i) / static_cast<double>(n));
        const double s = a * (0.6 * std::sin(2.0 * 3.14159265358979 * hz * t) + 0.3 * std::sin(2.0 * 3.14159265358979 * 2.0 * hz * t + 1.0));
        x[2 * i] = s;
        x[2 * i + 1] = 0.9 * s;
    }
    return x;
}

// The left channel of an interleaved stereo buffer.
std::vector<double> leftOnly(const std::vector<double>& stereo) {
    std::vector<double> x(stereo.size() / 2);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = stereo[2 * i];
    return x;
}

// Builds each case in memory, runs it through checkWavBytes and records whether the outcome is the
// expected one. The texts in expectError must match the wording of the messages there, so changing
// a message means changing its case.
void selfTest() {
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::uint8_t> bytes;
        const char* expectError;  // nullptr: must be accepted; else a substring of the expected error
    };
    std::vector<Case> cases;
    const auto good = toneEffect(0.3, 0.5, 0.005, 0.01);
    cases.push_back({"good effect is accepted", "fx.wav", makeWav(good, 1), nullptr});
    cases.push_back({"clipped effect is rejected", "fx.wav", makeWav(toneEffect(0.3, 1.2, 0.005, 0.01), 1), "clipping"});
    // 0.95 of full scale is about 31129: over the limit of 29204, yet below 32767, so the clipping
    // check stays quiet.
    cases.push_back({"effect above -1 dBFS is rejected", "fx.wav", makeWav(toneEffect(0.3, 0.95, 0.005, 0.01), 1), "above -1 dBFS"});
    cases.push_back({"effect starting with a click is rejected", "fx.wav", makeWav(toneEffect(0.3, 0.5, 0.0, 0.01), 1), "start at silence"});
    // The fade-in lasts only 2.2 frames. The first sample is 0 and passes the edge check, but the
    // tone is near full level by the third, so the onset check has to catch it.
    cases.push_back({"effect with a hard attack is rejected", "fx.wav", makeWav(toneEffect(0.3, 0.5, 0.00005, 0.01), 1), "hard onset"});
    cases.push_back({"effect ending abruptly is rejected", "fx.wav", makeWav(toneEffect(0.3, 0.5, 0.005, 0.0), 1), "end at silence"});
    // The fade covers about 13 frames of the 44 that are examined: the last sample is silent while
    // the tail before it is still loud.
    cases.push_back({"effect with a too short fade-out is rejected", "fx.wav", makeWav(toneEffect(0.3, 0.5, 0.005, 0.0003), 1), "no fade-out"});
    {
        // Adds a hump that is 0 at both ends, so the edge checks still pass. Its average is 0.05,
        // or about 1638 sample units, against a limit of 65.5.
        auto dc = good;
        for (std::size_t i = 0; i < dc.size(); ++i)
            dc[i] += 0.1 * (0.5 - 0.5 * std::cos(2.0 * 3.14159265358979 * static_cast<double>(i) / static_cast<double>(dc.size() - 1)));
        cases.push_back({"effect with DC offset is rejected", "fx.wav", makeWav(dc, 1), "DC offset"});
    }
    cases.push_back({"wrong sample rate is rejected", "fx.wav", makeWav(good, 1, 22050), "sample rate"});
    {
        std::vector<double> st;
        for (double v : good) {
            st.push_back(v);
            st.push_back(v);
        }
        cases.push_back({"stereo effect is rejected", "fx.wav", makeWav(st, 2), "channels"});
    }
    // 13230 frames are 0.3 s, a valid length, so silence is the reason for the rejection.
    cases.push_back({"silent effect is rejected", "fx.wav", makeWav(std::vector<double>(13230, 0.0), 1), "silent"});
    cases.push_back({"too long effect is rejected", "fx.wav", makeWav(toneEffect(2.0, 0.5, 0.005, 0.01), 1), "duration"});
    {
        auto b = makeWav(good, 1);
        b.resize(30);
        cases.push_back({"truncated header is rejected", "fx.wav", b, "too short"});
        auto c = makeWav(good, 1);
        // Byte 4 is the low byte of the RIFF size; flipping this bit changes the stored size by
        // 16.
        c[4] ^= 0x10;
        cases.push_back({"bad RIFF size is rejected", "fx.wav", c, "RIFF size"});
        auto d = makeWav(good, 1);
        // Byte 20 is the low byte of the format code, after the 12-byte RIFF header and the 8-byte
        // chunk header.
        d[20] = 3;  // IEEE float instead of PCM
        cases.push_back({"non-PCM format is rejected", "fx.wav", d, "16-bit PCM"});
    }
    const auto flat = [](double) { return 0.5; };
    // 110 Hz over 18 s is a whole number of cycles: a perfect loop.
    cases.push_back({"seamless music loop is accepted", "music_test.wav", makeWav(loopMusic(18.0, 110.0, flat), 2), nullptr});
    // 110.1 Hz is not: the last sample does not continue into the first.
    cases.push_back({"music with a seam jump is rejected", "music_test.wav", makeWav(loopMusic(18.0, 110.1, flat), 2), "seam jump"});
    // Quiet first 50 ms, loud last 50 ms; the samples at the seam itself are both small.
    const auto dip = [](double x) { return x < 0.003 ? 0.03 : (x > 0.9999 ? 0.03 : 0.8); };
    // The quiet start lasts 0.003 * 18 s = 54 ms and fills the 50 ms window. The quiet end lasts
    // only 1.8 ms, enough to keep the seam jump small while the last window stays loud.
    cases.push_back({"music with a level jump at the seam is rejected", "music_test.wav", makeWav(loopMusic(18.0, 110.0, dip), 2), "level jump"});
    {
        // Non-periodic material rotated so the file's own seam is smooth: the cut is now inside.
        auto raw = loopMusic(18.0, 110.1, flat);
        // After rotating by 2000 frames the file begins and ends on neighbouring frames of the raw
        // tone. The break now lies 2000 frames before the end, where only worstClick looks.
        const std::size_t frames = raw.size() / 2, shift = 2000;
        std::vector<double> rotated(raw.size());
        for (std::size_t i = 0; i < frames; ++i)
            for (std::size_t c = 0; c < 2; ++c) rotated[2 * i + c] = raw[2 * ((i + shift) % frames) + c];
        cases.push_back({"music with a hidden cut next to a smooth seam is rejected", "music_test.wav", makeWav(rotated, 2), "click"});
        auto clicky = loopMusic(18.0, 110.0, flat);
        // Frame 220500, left channel, at 5 s. Raising one sample makes two opposite steps side by
        // side, the case for which worstClick leaves out the direct neighbours.
        clicky[2 * 5 * kRate] += 0.15;
        cases.push_back({"music with a click inside is rejected", "music_test.wav", makeWav(clicky, 2), "click"});
        auto fx = good;  // a 10 ms drop-out starting on a peak of the 440 Hz tone
        // Frame 6615 is 0.15 s, exactly 66 cycles of 440 Hz, so the tone drops from its peak to 0;
        // 441 frames are 10 ms.
        std::fill(fx.begin() + 6615, fx.begin() + 7056, 0.0);
        cases.push_back({"effect with a drop-out inside is rejected", "fx.wav", makeWav(fx, 1), "click"});
    }
    cases.push_back({"too short music is rejected", "music_test.wav", makeWav(loopMusic(4.0, 110.0, flat), 2), "duration"});
    // 220 Hz over 1 s is a whole number of cycles: a short effect loop without a seam.
    cases.push_back({"seamless effect loop is accepted", "loop_test.wav", makeWav(leftOnly(loopMusic(1.0, 220.0, flat)), 1), nullptr});
    // A quarter cycle is left over after 1 s, so the end does not meet the start.
    cases.push_back({"effect loop with a seam jump is rejected", "loop_test.wav", makeWav(leftOnly(loopMusic(1.0, 220.25, flat)), 1), "seam jump"});
    cases.push_back({"stereo effect loop is rejected", "loop_test.wav", makeWav(loopMusic(1.0, 220.0, flat), 2), "channels"});

    for (const Case& c : cases) {
        const Report r = checkWavBytes(c.name, c.bytes);
        bool ok;
        std::vector<std::string> why;
        if (c.expectError == nullptr) {
            ok = r.errors.empty();
            why = r.errors;
        } else {
            // The expected message only has to be among the errors; others may appear beside it,
            // as with a clipped file that also exceeds the peak limit.
            ok = std::any_of(r.errors.begin(), r.errors.end(), [&](const std::string& e) { return e.find(c.expectError) != std::string::npos; });
            if (!ok) {
                why.push_back(std::string("expected an error containing \"") + c.expectError + "\", got:");
                why.insert(why.end(), r.errors.begin(), r.errors.end());
            }
        }
        record(ok, std::string("self-test: ") + c.what, why);
    }
}

// ------------------------------------------------------------------ generator check
void checkGenerator(const std::string& exe) {
    // --list must name exactly the files the game expects.
    {
        std::vector<std::string> listed;
        std::string cmd = quote(exe) + " --list";
        // If the process cannot be started, the list stays empty and every expected name is
        // reported as missing.
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char line[512];
            while (std::fgets(line, sizeof line, p)) {
                std::string s(line);
                while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
                if (!s.empty()) listed.push_back(s);
            }
            const int rc = pclose(p);
            // A failing exit status is added as if it were a file name, so it shows up below as an
            // unexpected entry and fails the check.
            if (rc != 0) listed.push_back("<exit code " + std::to_string(rc) + ">");
        }
        // Sets make the comparison independent of order but also merge repeated names, which is
        // why the sizes are compared separately below.
        const std::set<std::string> want(kExpectedFiles.begin(), kExpectedFiles.end()), got(listed.begin(), listed.end());
        std::vector<std::string> why;
        for (const auto& w : want)
            if (!got.count(w)) why.push_back("missing from --list: " + w);
        for (const auto& g : got)
            if (!want.count(g)) why.push_back("unexpected in --list: " + g);
        if (got.size() != listed.size()) why.push_back("duplicate names in --list");
        record(why.empty(), "sfxgen --list names exactly the expected files", why);
    }

    const auto stamp = std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    const fs::path root = fs::temp_directory_path() / ("sfxgen_check_" + stamp);
    // Neither directory is created here; sfxgen creates its output directory, parents included.
    // The two runs get separate ones so that their files can be compared.
    const fs::path dirA = root / "a", dirB = root / "b";
    const int rcA = std::system((quote(exe) + " " + quote(dirA.string())).c_str());
    const int rcB = std::system((quote(exe) + " " + quote(dirB.string())).c_str());
    record(rcA == 0 && rcB == 0, "sfxgen OUTDIR exits with 0", rcA == 0 && rcB == 0 ? std::vector<std::string>{} : std::vector<std::string>{"exit codes " + std::to_string(rcA) + ", " + std::to_string(rcB)});

    bool identical = true;
    std::vector<std::string> diffWhy;
    for (const std::string& name : kExpectedFiles) {
        const auto a = readFile(dirA / name), b = readFile(dirB / name);
        // A file absent from the first run fails under its own name and skips the comparison. If
        // it is absent only from the second run, it counts as a difference between the runs.
        if (!a) {
            record(false, name, {"not written"});
            continue;
        }
        if (!b || *a != *b) {
            identical = false;
            diffWhy.push_back(name + " differs between two runs");
        }
        // Only the first run is analysed; the second is there for the byte comparison.
        const Report r = checkWavBytes(name, *a);
        record(r.errors.empty(), name, r.errors, r.summary);
    }
    record(identical, "two runs write byte-identical files", diffWhy);

    // The error_code overload does not throw on a filesystem error, and ec is ignored, so a failed
    // clean-up does not change the result.
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace

// Exit code 2 means wrong usage and 1 means that at least one check failed.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen_check PATH_TO_SFXGEN | --self-test\n");
        return 2;
    }
    const std::string arg = argv[1];
    // Runs in both modes and first. Its failures count towards the exit code but do not stop the
    // generator check that follows.
    selfTest();
    if (arg != "--self-test") checkGenerator(arg);
    std::printf("%d passed, %d failed\n", gPassed, gFailed);
    return gFailed == 0 ? 0 : 1;
}
