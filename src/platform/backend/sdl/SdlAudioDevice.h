#pragma once
// Sound through SDL_mixer: every clip is decoded once into a chunk; effects
// share 32 mixing channels and the music has a reserved channel of its own,
// so effects can never take it. Music files above 1 MB are streamed from disk
// rather than decoded whole.
//
// The sound output can be opened in the background while the window and the
// first scene get ready (it can take a tenth of a second): music asked for
// meanwhile starts once the output is open; anything else waits for it. When
// it cannot open, everything goes to the fallback device (the silent one).
// Browsers let a page make sound only after the player touched it: there the
// output opens at the first touch, click or key, on the main thread, and
// until then effects are not heard and the music waits.
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace eng {

class SdlAudioDevice : public AudioDevice {
 public:
  ~SdlAudioDevice() override;
  // Opens the sound output; false (error says why) when there is none.
  bool Open(std::string& error);
  // Starts opening on another thread; Settle waits for it.
  void OpenInBackground();
  // Waits for a background open; false (error says why) when it failed.
  bool Settle(std::string& error);
  // Opens at the player's first input (OpenNow), on the thread that calls it.
  void OpenLater() { later_ = !open_; }
  bool WaitsForInput() const { return later_; }
  // The first input came; false (error says why) when the output cannot open.
  bool OpenNow(std::string& error);
  void SetFallback(AudioDevice* fallback) { fallback_ = fallback; }
  void Close();

  VoiceId Play(const PlayRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(bool paused) override;

 private:
  struct Decoded {
    std::shared_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  bool Owns(VoiceId voice) const;
  void Wait() const;
  void StartPendingMusic() const;
  bool Opening() const { return opener_.joinable() || later_; }
  VoiceId PlayMusic(const PlayRequest& r, uint32_t generation);
  bool IsStreamed(VoiceId v) const { return music_ && v == musicVoice_; }
  // Without an output: the fallback, with the voice it gave for ours.
  AudioDevice* Fallback() const { return open_ ? nullptr : fallback_; }
  VoiceId ForFallback(VoiceId v) const { return forwardedMusic_ && forwardedMusic_->first == v ? forwardedMusic_->second : v; }

  struct Pending {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    VoiceId voice;
  };
  mutable std::thread opener_;
  mutable std::optional<Pending> pendingMusic_;
  std::string openError_;
  Mix_Music* music_ = nullptr;  // the streamed music, if one plays
  VoiceId musicVoice_;
  AudioDevice* fallback_ = nullptr;
  mutable std::optional<std::pair<VoiceId, VoiceId>> forwardedMusic_;

  std::vector<Decoded> decoded_;
  std::vector<uint32_t> generations_;  // per channel: bumped by every play on it
  std::vector<Mix_Chunk*> playing_;    // per channel: the chunk started on it
  uint32_t nextGeneration_ = 1;
  bool open_ = false;
  bool later_ = false;
};

}  // namespace eng
