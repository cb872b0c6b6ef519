#pragma once
// Background music that survives every scene load. It is not itself a
// BackgroundMusic, so its base never keeps it as the instance and no copy is
// removed by the keep-one rule; a copy whose clip is already the registered
// music removes itself instead.
#include "hud/BackgroundMusic.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"

namespace eng {
class AudioSource;
}

namespace game {

class PersistentBackgroundMusic : public eng::PersistentSingleton<BackgroundMusic> {
 public:
  static void Bind(eng::TypeBuilder<PersistentBackgroundMusic>& type);

  eng::AudioClipRef SoundClip;

  void OnStart() override;

 private:
  eng::Ref<eng::AudioSource> _source;
};

}  // namespace game
