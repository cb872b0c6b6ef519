/*
 * Hands out the backend's device while one is set, else the silent one beside it in the engine's
 * AudioOutput.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>

#include "platform/audio/SilentAudioDevice.h"
#include "platform/base/Service.h"

namespace eng {

namespace {
AudioOutput& Output() { return ServiceSlot<AudioOutput>::Get("the sound output"); }
}  // namespace

AudioDevice& AudioDevice::Current() {
  AudioOutput& out = Output();
  return out.device ? *out.device : out.silent;
}
void AudioDevice::SetCurrent(AudioDevice* device) { Output().device = device; }

// Voices already playing change only when their source's next OnUpdate reads the level.
void AudioDevice::SetLevel(bool music, float level) {
  (music ? musicLevel_ : effectsLevel_) = std::clamp(level, 0.0f, 1.0f);
}

}  // namespace eng
