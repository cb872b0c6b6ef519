/*
 * Starts a scene's music through the sound manager unless the registered music already has the
 * same clip. That test comes before a source is added, so a scene with matching music leaves its
 * object without one.
 */
#include "hud/BackgroundMusic.h"

#include "hud/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

namespace {
// Two different clip handles still match when their paths are equal; an empty reference does not
// match a set one.
bool SameClip(const eng::AudioClipRef& a, const eng::AudioClipRef& b) {
  if (a == b) return true;
  return a && b && a->Path() == b->Path();
}
}  // namespace

void BackgroundMusic::OnStart() {
  if (RegisteredMusicPlays(SoundClip)) return;
  _source = AddMusicSource(Object(), SoundClip);
  SoundManager::Instance()->PlayBackgroundMusic(_source.Get());
}

bool BackgroundMusic::RegisteredMusicPlays(const eng::AudioClipRef& clip) {
  eng::AudioSource* music = SoundManager::Instance()->GetBackgroundMusic();
  return music && SameClip(music->clip, clip);
}

eng::AudioSource* BackgroundMusic::AddMusicSource(eng::SceneObject& object, const eng::AudioClipRef& clip) {
  auto* source = object.Add<eng::AudioSource>();
  source->music = true;
  source->playOnEnable = false;
  source->spatialBlend = 0;
  source->rolloff = eng::Rolloff::Logarithmic;
  source->loop = true;
  source->clip = clip;
  return source;
}

void BackgroundMusic::Bind(eng::TypeBuilder<BackgroundMusic>& type) {
  NL_FIELD(type, SoundClip);
}

}  // namespace game
