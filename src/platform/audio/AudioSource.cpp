/*
 * Keeps at most one voice per source, started on the device current at Play. Voice, device and
 * last sent volume are stored together, and later calls reach the voice only while that device is
 * still current.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include "platform/scene/TypeRegistry.h"

namespace eng {

void AudioSource::Play() {
  // Comes before the clip check, so Play without a clip still ends the old voice.
  Stop();
  if (!clip) return;
  device_ = &AudioDevice::Current();
  playingVolume_ = std::clamp(volume, 0.0f, 1.0f) * device_->Level(music);
  voice_ = device_->Play({clip.get(), playingVolume_, loop, music});
}

void AudioSource::Stop() {
  // The backend may have changed since the voice started; only its own device knows it.
  if (voice_ && device_ == &AudioDevice::Current()) device_->Stop(voice_);
  voice_ = {};
  device_ = nullptr;
}

bool AudioSource::IsPlaying() const {
  return voice_ && device_ == &AudioDevice::Current() && device_->IsPlaying(voice_);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnUpdate() {
  if (!voice_) return;
  if (device_ != &AudioDevice::Current()) return;
  // Volume 0.5 at level 0.5 gives 0.25; the device is called only when this product changes.
  const float wanted = std::clamp(volume, 0.0f, 1.0f) * device_->Level(music);
  if (wanted == playingVolume_) return;
  playingVolume_ = wanted;
  device_->SetVolume(voice_, wanted);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Bind(TypeBuilder<AudioSource>& type) {
  NL_FIELD(type, clip);
  NL_FIELD(type, volume);
  NL_FIELD(type, loop);
  NL_FIELD(type, playOnEnable);
  NL_FIELD(type, music);
  NL_FIELD(type, spatialBlend);
  NL_FIELD(type, rolloff);
  NL_OP(type, Play);
  NL_OP(type, Stop);
}

}  // namespace eng
