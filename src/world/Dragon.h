#pragma once
// A flier with a flame that animates with each flap, a start immunity during
// which the first character blinks, and an explosion when it touches the
// ground, which kills it: the ground is its only death.
#include "platform/scene/Ref.h"
#include "world/Flappy.h"

namespace eng {
class AnimationController;
class SpriteRenderer;
}  // namespace eng

namespace game {

class CameraBehavior;

class Dragon : public Flappy {
 public:
  eng::ObjectRef Flame;      // child with the flame's animation controller
  eng::ObjectRef Explosion;  // template cloned where the dragon touches the ground
  float StartImmunityDuration = 3.5f;  // seconds

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void UpdateAllKinetraAnimators() override;

  static void Bind(eng::TypeBuilder<Dragon>& type);

 private:
  void StartBlink();
  void Explode();
  eng::Ref<eng::AnimationController> _flameAnimator;
  eng::Ref<eng::AnimationController> _explosionAnimator;
  eng::Ref<CameraBehavior> _camera;
  eng::Ref<eng::SpriteRenderer> _renderer;
  bool _exploded = false;
};

}  // namespace game
