/*
 * Looks at the music or effects switch first and starts nothing while it is off. Effects take one
 * of two paths: PlaySound makes an object for each call and has it destroyed after the clip, while
 * PlayPooledSound reuses the objects in _tempAudio, where inactive means free. FreeTempAudio picks
 * such an object, and the PutBack sequence frees it again.
 */
#include "hud/SoundManager.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace game {

void SoundManager::PlayBackgroundMusic(eng::AudioSource* music) {
  // Returning here also leaves the earlier registration as it was, so a source refused now is not
  // remembered for later.
  if (!MusicOn) return;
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
  eng::Destroy(holder, clip ? clip->Length() : 0.0f);
  return source;
}

eng::AudioSource* SoundManager::PlayPooledSound(const eng::AudioClipRef& clip, const eng::Vec3& location) {
  if (!SfxOn) return nullptr;
  eng::AudioSource* source = FreeTempAudio();
  // The pool grows only when each of its objects is still active, so its size follows the most
  // sounds that overlapped.
  if (!source) {
    source = eng::CreateObject("TempAudio")->Add<eng::AudioSource>();
    _tempAudio.push_back(source);
  }
  eng::SceneObject& holder = source->Object();
  holder.GetTransform().SetPosition(location);
  holder.SetActive(true);
  source->clip = clip;
  source->volume = SfxVolume;
  source->Play();
  StartSequence(PutBack(source, clip ? clip->Length() : 0.0f));
  return source;
}

// An inactive object of the pool; those gone with their scene leave it.
eng::AudioSource* SoundManager::FreeTempAudio() {
  // This must come first: the loop below uses each handle without testing it.
  std::erase_if(_tempAudio, [](const eng::Ref<eng::AudioSource>& s) { return !s; });
  for (eng::Ref<eng::AudioSource>& s : _tempAudio)
    if (!s->Object().ActiveSelf()) return s.Get();
  return nullptr;
}

eng::Sequence SoundManager::PutBack(eng::Ref<eng::AudioSource> source, float seconds) {
  // A missing clip counts as 0 seconds, so its object is freed without a wait.
  if (seconds > 0) co_await eng::Wait(seconds);
  if (eng::AudioSource* s = source.Get()) s->Object().SetActive(false);
}

void SoundManager::Bind(eng::TypeBuilder<SoundManager>& type) {
  NL_FIELD(type, MusicOn);
  NL_FIELD(type, SfxOn);
  NL_FIELD(type, MusicVolume);
  NL_FIELD(type, SfxVolume);
}

}  // namespace game
