/*
 * Turns a rendered buffer into WAV bytes in memory, header first and then samples, and writes the
 * finished block to disk in one call.
 */
#include "wav.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace sfx {

namespace {
// Shifting fixes the byte order whatever the host uses: 0x1234 goes out as 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::int16_t toPcm16(double x) {
    // Clamp before the cast, since converting an out-of-range double to int16 is undefined. 0.5
    // gives 16383.5, which rounds away from zero to 16384.
    const double v = std::clamp(std::round(x * 32767.0), -32767.0, 32767.0);
    return static_cast<std::int16_t>(v);
}

std::vector<std::uint8_t> encodeWav(const Audio& audio, int sampleRate) {
    const std::uint16_t channels = static_cast<std::uint16_t>(audio.channels);
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * 2);
    // frames() drops an incomplete last frame, so 5 stereo samples count as 2 frames, or 8 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(audio.frames() * blockAlign);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size excludes its own tag and size field, hence 44 - 8 = 36 header bytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);                  // fmt chunk size
    put16(out, 1);                   // PCM
    put16(out, channels);
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);  // byte rate
    put16(out, blockAlign);
    put16(out, 16);                  // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    const std::size_t n = audio.frames() * channels;
    // The unsigned cast keeps the two's complement bits, so -1 is stored as FF FF.
    for (std::size_t i = 0; i < n; ++i) put16(out, static_cast<std::uint16_t>(toPcm16(audio.samples[i])));
    return out;
}

bool writeWav(const std::filesystem::path& path, const Audio& audio, std::string* error) {
    const std::vector<std::uint8_t> bytes = encodeWav(audio);
    // Binary mode prevents newline translation, which on Windows would insert bytes into the
    // samples.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        if (error) *error = "cannot open " + path.string() + " for writing";
        return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        if (error) *error = "write failed for " + path.string();
        return false;
    }
    return true;
}

}  // namespace sfx
