#include "hazards/PickableObject.h"

#include "hud/SoundManager.h"
#include "kit/PlayableCharacter.h"
#include "platform/base/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "world/PoolableObject.h"

namespace game {

void PickableObject::OnTriggerBegin(eng::Collider& other) { TriggerEnter(other.Object()); }

void PickableObject::TriggerEnter(eng::SceneObject& collidingObject) {
  if (!collidingObject.Get<PlayableCharacter>()) return;
  const eng::Transform& t = GetTransform();
  if (PickEffect) eng::Clone(*PickEffect, t.Position(), t.Rotation());
  // Only a sound manager that is already there: collecting never makes one.
  SoundManager* sound = SoundManager::Existing().Get();
  if (sound && PickSoundFx) sound->PlaySound(PickSoundFx, t.Position());
  ObjectPicked();
  eng::Trace::Record("pickup", {{"object", Name()}, {"type", std::string_view(Type() ? Type()->Name() : Name())}});
  // Back to its pool: the trace shows it leaving as the bounds would.
  if (PoolableObject* poolable = Get<PoolableObject>()) poolable->RecordRecycle("picked");
  Object().SetActive(false);
}

void PickableObject::Bind(eng::TypeBuilder<PickableObject>& type) {
  NL_FIELD(type, PickEffect);
  NL_FIELD(type, PickSoundFx);
}

}  // namespace game
