/*
 * Drives one audio source's volume and playback from enabling and from trigger contact with
 * objects tagged "Ground". The playOnGroundCollision flag picks the mode: either OnEnable starts
 * the sound and its fade-out, or the trigger callbacks do the fading. StartFade sets the volume or
 * launches the Fade sequence, while StartSound checks the effects setting separately.
 */
#include "world/AudioObject.h"

#include <algorithm>

#include "hud/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace game {

bool AudioObject::EffectsOn() { return SoundManager::Instance()->SfxOn; }

void AudioObject::OnCreate() {
  if (!sound) sound = Get<eng::AudioSource>();
  if (!sound) eng::Log::Warning("The sound object " + Name() + " has no audio source: it stays silent", &Object());
  // Created while effects are off, it stays silent for its whole life.
  if (!EffectsOn()) maxVolume = minVolume = 0;
}

void AudioObject::OnEnable() {
  // Each activation may play once more on ground contact.
  played = false;
  if (playOnGroundCollision) return;
  StartFade(maxVolume, minVolume);
  StartSound();
}

void AudioObject::OnTriggerBegin(eng::Collider& other) {
  if (!other.Object().CompareTag("Ground")) return;
  // Later contacts in the same activation neither replay the sound nor fade it back in.
  if (!playOnGroundCollision || played) return;
  eng::Log::Info("Trigger Enter", &Object());
  StartFade(minVolume, maxVolume);
  StartSound();
  played = true;
}

void AudioObject::OnTriggerEnd(eng::Collider& other) {
  if (!other.Object().CompareTag("Ground")) return;
  if (!playOnGroundCollision) return;
  eng::Log::Info("Trigger Exit", &Object());
  StartFade(maxVolume, minVolume);
}

// Effects switched off after creation start nothing either.
void AudioObject::StartSound() {
  eng::AudioSource* source = sound.Get();
  if (source && EffectsOn()) source->Play();
}

void AudioObject::StartFade(float from, float to) {
  if (!sound) return;
  // With no fade time the loop in Fade would never run, so the end volume is set here directly.
  if (fadeTime <= 0) {
    sound->volume = to;
    return;
  }
  StartSequence(Fade(from, to));
}

// A new fade does not stop a running one: both write the volume until they end.
eng::Sequence AudioObject::Fade(float from, float to) {
  // With fadeTime 0.8 and a fade from 1 to 0, a first frame of 0.2 s gives 0.75; the cap at 1
  // makes the last step land on the end volume.
  float t = 0;
  while (t < fadeTime) {
    t += eng::Time::Delta();
    if (eng::AudioSource* source = sound.Get()) source->volume = from + (to - from) * std::min(t / fadeTime, 1.0f);
    co_await eng::NextFrame();
  }
}

void AudioObject::Bind(eng::TypeBuilder<AudioObject>& type) {
  NL_FIELD(type, sound);
  NL_FIELD(type, playOnGroundCollision);
  NL_FIELD(type, maxVolume);
  NL_FIELD(type, minVolume);
  NL_FIELD(type, fadeTime);
}

}  // namespace game
