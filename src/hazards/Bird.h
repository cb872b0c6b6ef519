#pragma once
// The friendly bird: the cat catching it gains a life shard, the bird leaves,
// and a dead-bird picture flies to the HUD's lives widget, whose progress is
// redrawn when it lands.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Sequence.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

namespace game {

class Bird : public eng::Component {
 public:
  std::vector<std::string> collideLayer;  // layer names the bird reacts to
  eng::ObjectRef deadBird;                // template of the flying picture; may be none
  float animationTime = 0.2f;             // seconds the flight lasts
  eng::ObjectRef target;                  // the marker the flight aims at
  eng::Ref<eng::Camera> uiCamera;
  eng::AudioClipRef catchSound;           // played as the flight starts while effects are on; may be none

  void OnCreate() override;
  void OnTriggerBegin(eng::Collider& other) override;
  void OnTriggerContinue(eng::Collider& other) override;
  void OnTriggerEnd(eng::Collider& other) override;

  virtual void Trigger(eng::Collider& other);
  virtual void TriggerExit(eng::Collider& other);
  virtual void CollisionWithPlayer(eng::Collider& other);

  static void Bind(eng::TypeBuilder<Bird>& type);

 private:
  bool PassesLayerFilter(const eng::Collider& other) const;
  eng::Vec3 TargetPoint() const;
  eng::ObjectRef TakeDeadBird(const eng::Vec3& start, const eng::Quat& spin);
  static eng::Sequence Flight(eng::Ref<Bird> bird, eng::Vec3 start, eng::Vec3 end, float duration);

  eng::LayerMask _mask;  // collideLayer, resolved once fields are loaded
  std::vector<eng::ObjectRef> _deadBirdCopies;  // flights' copies of deadBird, reused once landed
};

}  // namespace game
