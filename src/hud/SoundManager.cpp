/*
 * Plays sounds under two separate switches, which are read only at the moment a sound is asked
 * for. Changing a switch therefore leaves a source that is already playing alone; whoever turns
 * the music off stops it through GetBackgroundMusic.
 */
#include "hud/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace game {

void SoundManager::PlayBackgroundMusic(eng::AudioSource* music) {
  if (!MusicOn) return;
  // Stopped before the swap, so the old loop does not go on under the new one.
  if (eng::AudioSource* previous = _backgroundMusic.Get()) previous->Stop();
  music->volume = MusicVolume;
  _backgroundMusic = music;
  music->loop = true;
  music->Play();
}

eng::AudioSource* SoundManager::GetBackgroundMusic() { return _backgroundMusic.Get(); }

eng::AudioSource* SoundManager::PlaySound(const eng::AudioClipRef& clip, const eng::Vec3& location) {
  if (!SfxOn) return nullptr;
  eng::SceneObject* holder = eng::CreateObject("TempAudio");
  holder->GetTransform().SetPosition(location);
  auto* source = holder->Add<eng::AudioSource>();
  source->clip = clip;
  source->volume = SfxVolume;
  source->Play();
  // The clip's length is the delay before the object goes, so callers must not hold on to the
  // returned source beyond it. Without a clip the delay is 0.
  eng::Destroy(holder, clip ? clip->Length() : 0.0f);
  return source;
}

void SoundManager::Bind(eng::TypeBuilder<SoundManager>& type) {
  NL_FIELD(type, MusicOn);
  NL_FIELD(type, SfxOn);
  NL_FIELD(type, MusicVolume);
  NL_FIELD(type, SfxVolume);
}

}  // namespace game
