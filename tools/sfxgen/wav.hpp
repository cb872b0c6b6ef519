// Nine Lives - sfxgen: RIFF/WAVE writer (16-bit PCM, little endian).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "synth.hpp"

namespace sfx {

// Converts [-1, 1] to int16 with rounding; values are clamped to +-32767.
std::int16_t toPcm16(double x);

// Encodes a complete canonical 44-byte-header WAV file in memory.
std::vector<std::uint8_t> encodeWav(const Audio& audio, int sampleRate = kSampleRate);

// Writes the file; returns false and fills *error on failure.
bool writeWav(const std::filesystem::path& path, const Audio& audio, std::string* error);

}  // namespace sfx
