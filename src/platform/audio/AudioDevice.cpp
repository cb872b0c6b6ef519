#include "platform/audio/AudioDevice.h"

#include "platform/audio/SilentAudioDevice.h"

namespace eng {

namespace {
AudioDevice* g_device = nullptr;

SilentAudioDevice& Fallback() {
  static SilentAudioDevice silent;
  return silent;
}
}  // namespace

AudioDevice& AudioDevice::Current() { return g_device ? *g_device : Fallback(); }
void AudioDevice::SetCurrent(AudioDevice* device) { g_device = device; }

}  // namespace eng
