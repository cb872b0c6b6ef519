#pragma once
// The one sound manager of the app: the music and effects switches with their
// volumes, the looping background music handed to it, and one-shot effects
// played on temporary "TempAudio" objects that live as long as their clip.
// The player's own levels on top of these are PlayerPreferences::SoundLevel.
#include "platform/audio/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"
#include "platform/time/Sequence.h"

#include <vector>

namespace eng {
class AudioSource;
}

namespace game {

class SoundManager : public eng::PersistentSingleton<SoundManager> {
 public:
  static void Bind(eng::TypeBuilder<SoundManager>& type);

  bool MusicOn = true;       // background music allowed
  bool SfxOn = true;         // sound effects allowed
  float MusicVolume = 0.3f;  // volume given to the background music
  float SfxVolume = 1;       // volume given to effects played through PlaySound

  // Registers and plays a source as the looping background music; nothing while the music is off.
  virtual void PlayBackgroundMusic(eng::AudioSource* music);
  // The registered background music, or nullptr.
  virtual eng::AudioSource* GetBackgroundMusic();
  // Plays a clip once at a world position; nullptr while effects are off.
  virtual eng::AudioSource* PlaySound(const eng::AudioClipRef& clip, const eng::Vec3& location);
  // The same on a "TempAudio" object kept for the next sound: it is active
  // for the clip's length and then waits, inactive, to be used again, so
  // that a sound played in the run (a bird caught) costs no new object.
  eng::AudioSource* PlayPooledSound(const eng::AudioClipRef& clip, const eng::Vec3& location);

 private:
  eng::AudioSource* FreeTempAudio();
  static eng::Sequence PutBack(eng::Ref<eng::AudioSource> source, float seconds);

  eng::Ref<eng::AudioSource> _backgroundMusic;
  std::vector<eng::Ref<eng::AudioSource>> _tempAudio;  // PlayPooledSound's objects
};

}  // namespace game
