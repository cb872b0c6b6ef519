/*
 * Registers its clip as the background music at start, or destroys its own object when that clip
 * is already registered.
 */
#include "hud/PersistentBackgroundMusic.h"

#include "hud/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace game {

void PersistentBackgroundMusic::OnStart() {
  if (BackgroundMusic::RegisteredMusicPlays(SoundClip)) {
    eng::Destroy(&Object());
    // Leaving here keeps the object being removed from adding and registering a source.
    return;
  }
  _source = BackgroundMusic::AddMusicSource(Object(), SoundClip);
  SoundManager::Instance()->PlayBackgroundMusic(_source.Get());
}

void PersistentBackgroundMusic::Bind(eng::TypeBuilder<PersistentBackgroundMusic>& type) {
  NL_FIELD(type, SoundClip);
}

}  // namespace game
