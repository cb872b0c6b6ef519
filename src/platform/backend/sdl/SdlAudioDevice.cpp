#include "platform/backend/sdl/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace eng {

namespace {
constexpr int kEffectChannels = 32;
constexpr int kMusicChannel = 0;  // reserved: Mix_PlayChannel(-1, ...) never picks it

int MixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(std::string& error) {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int channels = Mix_AllocateChannels(kEffectChannels + 1);
  Mix_ReserveChannels(1);
  generations_.assign(size_t(channels), 0);
  playing_.assign(size_t(channels), nullptr);
  open_ = true;
  return true;
}

void SdlAudioDevice::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Decoded& d : decoded_)
    if (d.chunk) Mix_FreeChunk(d.chunk);
  decoded_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClip& clip) {
  int& slot = clip.DeviceSlot();
  if (slot >= 0 && slot < int(decoded_.size()) && decoded_[size_t(slot)].clip.get() == &clip)
    return decoded_[size_t(slot)].chunk;
  Mix_Chunk* chunk = clip.FilePath().empty() ? nullptr : Mix_LoadWAV(clip.FilePath().c_str());
  if (!chunk) {
    Log::Error("audio: cannot play the sound '" + clip.Path() + "' (" + clip.FilePath() + "): " + Mix_GetError());
    return nullptr;
  }
  slot = int(decoded_.size());
  decoded_.push_back({clip.shared_from_this(), chunk});
  return chunk;
}

VoiceId SdlAudioDevice::Play(const PlayRequest& r) {
  if (!open_ || !r.clip) return {};
  Mix_Chunk* chunk = ChunkFor(*r.clip);
  if (!chunk) return {};
  int loops = r.loop ? -1 : 0;
  int channel = r.music ? Mix_PlayChannel(kMusicChannel, chunk, loops) : Mix_PlayChannel(-1, chunk, loops);
  if (channel < 0) return {};  // every effect channel is busy: this one is not heard
  Mix_Volume(channel, MixVolume(r.volume));
  generations_[size_t(channel)] = nextGeneration_++;
  playing_[size_t(channel)] = chunk;
  return {uint32_t(channel), generations_[size_t(channel)]};
}

bool SdlAudioDevice::Owns(VoiceId v) const {
  return open_ && v && v.index < generations_.size() && generations_[v.index] == v.generation;
}

void SdlAudioDevice::Stop(VoiceId v) {
  if (Owns(v)) Mix_HaltChannel(int(v.index));
}

bool SdlAudioDevice::IsPlaying(VoiceId v) const {
  if (!Owns(v)) return false;
  int channel = int(v.index);
  return Mix_Playing(channel) && Mix_GetChunk(channel) == playing_[v.index];
}

void SdlAudioDevice::SetVolume(VoiceId v, float volume) {
  if (Owns(v)) Mix_Volume(int(v.index), MixVolume(volume));
}

void SdlAudioDevice::SetPaused(bool paused) {
  if (!open_) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

}  // namespace eng
