#include "hazards/KillsPlayerOnTouch.h"

#include "core/LevelManagerCat.h"
#include "kit/PlayableCharacter.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace game {

// Our colliders are 2D and 3D alike as far as contacts go: one hook serves both.
void KillsPlayerOnTouch::OnTriggerBegin(eng::Collider& other) { TriggerEnter(other.Object()); }

void KillsPlayerOnTouch::TriggerEnter(eng::SceneObject& other) {
  if (!other.CompareTag("Player")) return;
  PlayableCharacter* character = other.Get<PlayableCharacter>();
  if (!character) return;
  LevelManagerCat::Instance()->KillCharacter(character);
}

void KillsPlayerOnTouch::Bind(eng::TypeBuilder<KillsPlayerOnTouch>& type) { (void)type; }

}  // namespace game
