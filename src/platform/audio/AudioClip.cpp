/*
 * Makes AudioClip objects that describe a sound file by its length, rate and channels, without
 * keeping its samples. InstallLoader gives LoadedClip::FromFile to the asset store, and TryLoad
 * and Load go through that store's cache, so InstallLoader must come first. FromFile finds the
 * file and measures it by its extension; Describe skips both and takes the caller's word.
 */
#include "platform/audio/AudioClip.h"

#include <SDL_audio.h>
#include <SDL_rwops.h>

#include <cstring>
#include <initializer_list>

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"

namespace eng {

namespace {

// The files that can hold a sound, in the order they are looked for.
constexpr std::initializer_list<const char*> kSoundExtensions = {".wav", ".ogg"};

bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  // The length test comes first, or the subtraction would wrap for a string shorter than the
  // suffix.
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Starts from the highest byte, so 44 AC 00 00 gives 0xAC44, or 44100. At most 8 bytes fit the
// result.
uint64_t ReadLittle(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// WAV: SDL's decoder reads every format it knows, with no audio device.
bool MeasureWav(const std::string& file, float& length, int& frequency, int& channels, std::string& error) {
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &format, &data, &bytes)) {
    error = "cannot read the sound " + file + ": " + SDL_GetError();
    return false;
  }
  // Only the byte count and the format are needed from here on.
  SDL_FreeWAV(data);
  // Bytes in one frame, a sample for each channel: 16-bit stereo takes 4, so 176400 bytes at 44100
  // Hz last one second. A zero frame size or rate gives length 0 instead of a division by zero.
  int frameBytes = (SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
  frequency = format.freq;
  channels = format.channels;
  length = frameBytes > 0 && format.freq > 0 ? float(double(bytes) / frameBytes / format.freq) : 0;
  return true;
}

// Ogg Vorbis: the rate is in the identification header, the length in
// samples is the granule position of the last page.
bool MeasureOgg(const std::string& file, float& length, int& frequency, int& channels, std::string& error) {
  auto bytes = Assets::ReadFile(file);
  const std::string bad = "cannot read the sound " + file + ": ";
  // The minimum size also keeps the read of byte 26 below in range.
  if (!bytes || bytes->size() < 64 || bytes->compare(0, 4, "OggS") != 0) {
    error = bad + "not an Ogg file";
    return false;
  }
  const auto* b = reinterpret_cast<const unsigned char*>(bytes->data());
  // Byte 26 counts the segment table's entries, one byte each: with one entry the packet starts at
  // 28.
  size_t headerStart = 27 + b[26];  // page header, then the segment table
  // The 16 bytes cover the packet type and "vorbis" (7), the version (4), the channel count (1)
  // and the rate (4).
  if (headerStart + 16 > bytes->size() || bytes->compare(headerStart, 7, "\x01vorbis") != 0) {
    error = bad + "only Ogg Vorbis is read";
    return false;
  }
  channels = b[headerStart + 11];
  frequency = int(ReadLittle(b + headerStart + 12, 4));
  size_t last = bytes->rfind("OggS");
  // The granule position fills bytes 6 to 13 of the page, hence 14. The rate must be positive as
  // it divides below: position 88200 at 44100 Hz is 2 seconds.
  if (last == std::string::npos || last + 14 > bytes->size() || frequency <= 0) {
    error = bad + "no final page";
    return false;
  }
  length = float(double(ReadLittle(b + last + 6, 8)) / frequency);
  return true;
}

class LoadedClip : public AudioClip {
 public:
  static std::shared_ptr<AudioClip> FromFile(const std::string& path, std::string& error) {
    std::string file = Assets::Resolve(path, kSoundExtensions);
    if (file.empty()) {
      error = "no sound '" + path + "' (.wav or .ogg) in " + Assets::Root();
      return nullptr;
    }
    auto c = std::make_shared<LoadedClip>();
    c->path_ = path;
    c->file_ = file;
    bool ok = EndsWith(file, ".ogg") ? MeasureOgg(file, c->length_, c->frequency_, c->channels_, error)
                                     : MeasureWav(file, c->length_, c->frequency_, c->channels_, error);
    return ok ? c : nullptr;
  }
  // The file is neither opened nor checked, and the rate and channel count are not set.
  static std::shared_ptr<AudioClip> Make(std::string path, std::string file, float length) {
    auto c = std::make_shared<LoadedClip>();
    c->path_ = std::move(path);
    c->file_ = std::move(file);
    c->length_ = length;
    return c;
  }
};

}  // namespace

void AudioClip::InstallLoader() {
  // The same list drives the lookup and the store's messages about files of another kind.
  Assets::SetLoader<AudioClip>(&LoadedClip::FromFile, {kSoundExtensions.begin(), kSoundExtensions.end()});
}

std::shared_ptr<AudioClip> AudioClip::TryLoad(const std::string& path, std::string& error) {
  return Assets::TryLoad<AudioClip>(path, error);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  std::string error;
  // TryLoad rather than Assets::Load, so the one log line begins with "audio: ".
  auto clip = TryLoad(path, error);
  if (!clip) Log::Warning("audio: " + error);
  return clip;
}

// The clip does not enter the asset cache, so each call gives a new object.
std::shared_ptr<AudioClip> AudioClip::Describe(std::string path, std::string file, float lengthSeconds) {
  return LoadedClip::Make(std::move(path), std::move(file), lengthSeconds);
}

// A missing sound leaves the field empty: the game skips sounds it lacks.
std::shared_ptr<AudioClip> AudioClip::Missing(const std::string&, const std::string& why) {
  Log::Error("audio: " + why + "; it stays silent");
  return nullptr;
}

}  // namespace eng
