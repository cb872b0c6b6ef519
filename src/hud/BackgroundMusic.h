#pragma once
// Hands a scene's music clip to the sound manager on its first frame. The
// newest copy replaces older ones; music already playing the same clip is left
// untouched.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"

namespace eng {
class AudioSource;
class SceneObject;
}  // namespace eng

namespace game {

class BackgroundMusic : public eng::PersistentHumbleSingleton<BackgroundMusic> {
 public:
  static void Bind(eng::TypeBuilder<BackgroundMusic>& type);

  eng::AudioClipRef SoundClip;

  void OnStart() override;

  // Adds a looping 2D source of the clip to the object, not playing until handed over.
  static eng::AudioSource* AddMusicSource(eng::SceneObject& object, const eng::AudioClipRef& clip);
  // Whether the registered background music plays this clip.
  static bool RegisteredMusicPlays(const eng::AudioClipRef& clip);

 private:
  eng::Ref<eng::AudioSource> _source;
};

}  // namespace game
