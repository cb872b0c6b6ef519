#include "hazards/KillsPlayerOnTouch.h"

#include "core/LevelManagerCat.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayableCharacter.h"

namespace game {

void KillsPlayerOnTouch::OnTriggerBegin(eng::Collider& other) { TriggerEnter(other.Object()); }

void KillsPlayerOnTouch::TriggerEnter(eng::SceneObject& collidingObject) {
  if (!collidingObject.CompareTag("Player")) return;
  PlayableCharacter* character = collidingObject.Get<PlayableCharacter>();
  if (!character) return;
  if (LevelManagerCat* level = LevelManagerCat::Instance.Get()) level->KillCharacter(character);
}

void KillsPlayerOnTouch::Bind(eng::TypeBuilder<KillsPlayerOnTouch>&) {}

}  // namespace game
