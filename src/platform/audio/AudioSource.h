#pragma once
// Plays a clip on a channel: volume, loop, play, stop. The spatial settings
// are kept for the game to read; sound is mixed in 2D. A source stops when it
// is disabled or destroyed; playOnEnable starts it again on every enable.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

namespace eng {

enum class Rolloff { Logarithmic, Linear };
template <> struct EnumNames<Rolloff> {
  static constexpr bool kDefined = true;
  static constexpr const char* kNames[] = {"Logarithmic", "Linear"};
};

class AudioSource : public Component {
 public:
  static void Bind(TypeBuilder<AudioSource>& type);

  AudioClipRef clip;
  float volume = 1;
  bool loop = false;
  bool playOnEnable = false;
  bool music = false;      // plays on the music channel (background music)
  float spatialBlend = 0;  // 0 = 2D
  Rolloff rolloff = Rolloff::Logarithmic;

  void Play();   // from the beginning
  void Stop();
  bool IsPlaying() const;

  void OnEnable() override;
  void OnUpdate() override;  // carries volume changes to a playing voice
  void OnDisable() override;

 private:
  VoiceId voice_;
  AudioDevice* device_ = nullptr;
  float playingVolume_ = 0;
};

}  // namespace eng
