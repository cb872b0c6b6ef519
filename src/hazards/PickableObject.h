#pragma once
// Something a character collects by touching it: an effect and a sound where
// it was, the subclass's reward, and the pickup leaves (back to its pool).
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class PickableObject : public eng::Component {
 public:
  eng::ObjectRef PickEffect;        // template cloned where it is collected; may be none
  eng::AudioClipRef PickSoundFx;    // may be none

  void OnTriggerBegin(eng::Collider& other) override;
  void OnCollisionBegin(eng::Collider&) override {}

  virtual void TriggerEnter(eng::SceneObject& collidingObject);
  virtual void ObjectPicked() {}

  static void Bind(eng::TypeBuilder<PickableObject>& type);
};

}  // namespace game
