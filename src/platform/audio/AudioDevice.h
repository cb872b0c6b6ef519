#pragma once
// The sound side of a backend: plays clips on voices. The SDL backend mixes
// them with SDL_mixer (the music on a channel of its own); without a sound
// device the silent device keeps the same timing, so a clip is "playing" for
// exactly its length either way.
#include <cstdint>

namespace eng {

class AudioClip;

struct VoiceId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no voice
  explicit operator bool() const { return generation != 0; }
  bool operator==(const VoiceId&) const = default;
};

struct PlayRequest {
  const AudioClip* clip = nullptr;
  float volume = 1;   // 0..1
  bool loop = false;
  bool music = false; // the music channel: one at a time, never taken by effects
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual VoiceId Play(const PlayRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Holds every voice (the app went to the background) or lets them go on.
  virtual void SetPaused(bool paused) = 0;

  // The listener's own levels, 0..1, for the music channel and for effects:
  // each multiplies the volume of every source on it (AudioSource), so the
  // game's volumes keep their values while the player turns one down.
  void SetLevel(bool music, float level);
  float Level(bool music) const { return music ? musicLevel_ : effectsLevel_; }

  // The device of the open backend, else a silent one.
  static AudioDevice& Current();
  static void SetCurrent(AudioDevice* device);  // nullptr: back to the silent one

 private:
  float musicLevel_ = 1, effectsLevel_ = 1;
};

}  // namespace eng
