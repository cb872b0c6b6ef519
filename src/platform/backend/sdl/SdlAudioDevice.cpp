/*
 * Plays clips through SDL_mixer and hands out voices, each a channel index paired with a
 * generation number that tells one play on a channel from a later one. The output may open on a
 * second thread or at a later call. Until then a music request is parked with its voice already
 * given out, while other calls first pass through Wait, which joins the opener and starts the
 * parked music. After that, calls go to the mixer if it opened, or else to the fallback device
 * when one is set.
 */
#include "platform/backend/sdl/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/base/StartupTimes.h"

namespace eng {

namespace {
constexpr int kEffectChannels = 32;
constexpr int kMusicChannel = 0;  // reserved: Mix_PlayChannel(-1, ...) never picks it
constexpr uintmax_t kStreamedMusicBytes = 1 << 20;

// Values outside 0 to 1 are clamped first: 0.5 gives 64 of SDL_mixer's 128, and 1.7 gives 128.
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
  // Entries already there keep their value, unlike playing_, which starts out all null.
  generations_.resize(size_t(channels), 0);
  playing_.assign(size_t(channels), nullptr);
  open_ = true;
  return true;
}

void SdlAudioDevice::OpenInBackground() {
  if (open_ || opener_.joinable()) return;
  // Sized before the thread starts, because Play may write the music entry while Open runs. With
  // 33 channels allocated, the resize in Open then has nothing to move.
  generations_.assign(size_t(kEffectChannels + 1), 0);
  opener_ = std::thread([this] {
    auto start = std::chrono::steady_clock::now();
    // The result is dropped here: open_ and openError_ carry it, to be read after the join.
    Open(openError_);
    StartupTimes::Add(StartupTimes::Sound, start);
  });
}

// Joins the opener and starts the music asked for while it ran.
void SdlAudioDevice::Wait() const {
  // The thread stays joinable after its work ends, so the first caller to get here joins it and
  // later calls return at once.
  if (!opener_.joinable()) return;
  opener_.join();
  StartPendingMusic();
}

bool SdlAudioDevice::OpenNow(std::string& error) {
  if (!later_) return open_;
  later_ = false;
  const bool opened = Open(error);
  StartPendingMusic();
  return opened;
}

void SdlAudioDevice::StartPendingMusic() const {
  if (!pendingMusic_) return;
  // Taken out and cleared first, so the request is started at most once. A null clip means Stop
  // cancelled it.
  Pending p = std::move(*pendingMusic_);
  pendingMusic_.reset();
  if (!p.clip) return;
  PlayRequest r{p.clip.get(), p.volume, p.loop, true};
  // Reusing the generation given out by Play keeps the caller's voice valid. The fallback returns
  // a voice of its own, so the pair is stored for ForFallback to translate.
  if (open_) const_cast<SdlAudioDevice*>(this)->PlayMusic(r, p.voice.generation);
  else if (fallback_) forwardedMusic_ = std::make_pair(p.voice, fallback_->Play(r));
}

bool SdlAudioDevice::Settle(std::string& error) {
  Wait();
  if (!open_) error = openError_;
  return open_;
}

void SdlAudioDevice::Close() {
  Wait();
  if (!open_) return;
  // Music and channels stop before the chunks they read are freed, and all of that comes before
  // the mixer closes.
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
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
  // The slot number lives in the clip and can outlast decoded_, which Close empties, so the entry
  // must also point back to this very clip. The shared pointer held there keeps that address from
  // being reused.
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
  if (!r.clip) return {};
  if (Opening() && r.music) {
    // Heard once the output is open; until then it counts as playing.
    generations_[kMusicChannel] = nextGeneration_++;
    VoiceId voice{uint32_t(kMusicChannel), generations_[kMusicChannel]};
    // A newer request replaces the one parked before it, so only the last is started.
    pendingMusic_ = Pending{r.clip->shared_from_this(), r.volume, r.loop, voice};
    return voice;
  }
  Wait();
  if (AudioDevice* other = Fallback()) return other->Play(r);
  if (!open_) return {};
  if (r.music) return PlayMusic(r, nextGeneration_++);
  Mix_Chunk* chunk = ChunkFor(*r.clip);
  if (!chunk) return {};
  int loops = r.loop ? -1 : 0;
  int channel = r.music ? Mix_PlayChannel(kMusicChannel, chunk, loops) : Mix_PlayChannel(-1, chunk, loops);
  if (channel < 0) return {};  // every effect channel is busy: this one is not heard
  Mix_Volume(channel, MixVolume(r.volume));
  // If channel 3 played as generation 7 and is reused as 9, the old voice {3, 7} no longer passes
  // Owns and cannot stop the new sound.
  generations_[size_t(channel)] = nextGeneration_++;
  playing_[size_t(channel)] = chunk;
  return {uint32_t(channel), generations_[size_t(channel)]};
}

// Large music is streamed; other music plays as a chunk on its channel.
VoiceId SdlAudioDevice::PlayMusic(const PlayRequest& r, uint32_t generation) {
  // The previous music may be a chunk or a stream, so both kinds are ended.
  Mix_HaltChannel(kMusicChannel);
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  std::error_code ec;
  const std::string& file = r.clip->FilePath();
  // On failure file_size returns the largest value, which passes the comparison; the check of ec
  // after it rejects that. A file of exactly 1048576 bytes is still decoded whole.
  const bool large = !file.empty() && std::filesystem::file_size(file, ec) > kStreamedMusicBytes && !ec;
  VoiceId voice{uint32_t(kMusicChannel), generation};
  if (large) {
    music_ = Mix_LoadMUS(file.c_str());
    // Mix_PlayMusic counts plays, so 1 is once; Mix_PlayChannel counts repeats, so there 0 is
    // once.
    if (!music_ || Mix_PlayMusic(music_, r.loop ? -1 : 1) != 0) {
      Log::Error("audio: cannot play the music '" + r.clip->Path() + "' (" + file + "): " + Mix_GetError());
      if (music_) Mix_FreeMusic(music_);
      music_ = nullptr;
      return {};
    }
    Mix_VolumeMusic(MixVolume(r.volume));
    generations_[kMusicChannel] = generation;
    playing_[kMusicChannel] = nullptr;
    musicVoice_ = voice;
    return voice;
  }
  Mix_Chunk* chunk = ChunkFor(*r.clip);
  if (!chunk || Mix_PlayChannel(kMusicChannel, chunk, r.loop ? -1 : 0) < 0) return {};
  Mix_Volume(kMusicChannel, MixVolume(r.volume));
  generations_[kMusicChannel] = generation;
  playing_[kMusicChannel] = chunk;
  return voice;
}

bool SdlAudioDevice::Owns(VoiceId v) const {
  Wait();
  return open_ && v && v.index < generations_.size() && generations_[v.index] == v.generation;
}

void SdlAudioDevice::Stop(VoiceId v) {
  if (pendingMusic_ && pendingMusic_->voice == v) {
    // The entry stays with a null clip, so IsPlaying can answer false without waiting for the
    // opener.
    pendingMusic_->clip = nullptr;  // never heard
    return;
  }
  Wait();
  if (AudioDevice* other = Fallback()) return other->Stop(ForFallback(v));
  if (!Owns(v)) return;
  if (IsStreamed(v)) Mix_HaltMusic();
  else Mix_HaltChannel(int(v.index));
}

bool SdlAudioDevice::IsPlaying(VoiceId v) const {
  if (pendingMusic_ && pendingMusic_->voice == v) return pendingMusic_->clip != nullptr;
  Wait();
  if (AudioDevice* other = Fallback()) return other->IsPlaying(ForFallback(v));
  if (!Owns(v)) return false;
  if (IsStreamed(v)) return Mix_PlayingMusic() != 0;
  int channel = int(v.index);
  // A finished channel keeps its generation, so Owns alone does not prove that the sound is still
  // heard.
  return Mix_Playing(channel) && Mix_GetChunk(channel) == playing_[v.index];
}

void SdlAudioDevice::SetVolume(VoiceId v, float volume) {
  if (pendingMusic_ && pendingMusic_->voice == v) {
    pendingMusic_->volume = volume;
    return;
  }
  Wait();
  if (AudioDevice* other = Fallback()) return other->SetVolume(ForFallback(v), volume);
  if (!Owns(v)) return;
  if (IsStreamed(v)) Mix_VolumeMusic(MixVolume(volume));
  else Mix_Volume(int(v.index), MixVolume(volume));
}

void SdlAudioDevice::SetPaused(bool paused) {
  Wait();
  if (AudioDevice* other = Fallback()) return other->SetPaused(paused);
  if (!open_) return;
  if (paused) {
    // Mix_Pause reaches only the channels; streamed music needs its own call.
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

}  // namespace eng
