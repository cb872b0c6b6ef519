#pragma once
// Plays a clip on a channel: volume, loop, play, stop. The spatial settings
// are kept for the game to read; sound is mixed in 2D.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace eng {

enum class Rolloff { Logarithmic, Linear };

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1;
  bool loop = false;
  bool playOnEnable = false;
  float spatialBlend = 0;  // 0 = 2D
  Rolloff rolloff = Rolloff::Logarithmic;

  void Play();   // from the beginning
  void Stop();
  bool IsPlaying() const;
};

}  // namespace eng
