#pragma once
// A sound tied to ground contact: it fades in and plays when the object's
// trigger first meets the ground in an activation, and fades out (still
// playing) when it leaves; without ground contact it fades out from the
// moment it is enabled (a boom). Silent while sound effects are off.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Sequence.h"

namespace eng {
class AudioSource;
}

namespace game {

class AudioObject : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> sound;
  bool playOnGroundCollision = true;
  float maxVolume = 1;
  float minVolume = 0;
  float fadeTime = 0.8f;  // seconds

  bool Played() const { return played; }

  void OnCreate() override;
  void OnEnable() override;
  void OnTriggerBegin(eng::Collider& other) override;
  void OnTriggerEnd(eng::Collider& other) override;

  static void Bind(eng::TypeBuilder<AudioObject>& type);

 private:
  static bool EffectsOn();
  void StartSound();
  void StartFade(float from, float to);
  eng::Sequence Fade(float from, float to);

  bool played = false;
};

}  // namespace game
