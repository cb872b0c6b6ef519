#pragma once
// Sound through SDL_mixer: every clip is decoded once into a chunk; effects
// share 32 mixing channels and the music has a reserved channel of its own,
// so effects can never take it.
#include <memory>
#include <string>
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

  std::vector<Decoded> decoded_;
  std::vector<uint32_t> generations_;  // per channel: bumped by every play on it
  std::vector<Mix_Chunk*> playing_;    // per channel: the chunk started on it
  uint32_t nextGeneration_ = 1;
  bool open_ = false;
};

}  // namespace eng
