/*
 * Gives the type registry a name, a C++ class and a Bind function for each component, plus the
 * base class where it extends another one registered here.
 */
#include "hazards/HazardsTypes.h"

#include "hazards/Alien.h"
#include "hazards/AvoidCollider.h"
#include "hazards/Bird.h"
#include "hazards/ColliderInterface.h"
#include "hazards/Coin.h"
#include "hazards/EnemyDog.h"
#include "hazards/FirstHit.h"
#include "hazards/Hazard.h"
#include "hazards/KillsPlayerOnTouch.h"
#include "hazards/PickableObject.h"
#include "hazards/RainCloud.h"
#include "hazards/ShieldHazard.h"
#include "hazards/SpeedBonus.h"
#include "hazards/TrashCan.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void RegisterHazardsTypes() {
  auto& types = eng::TypeRegistry::Get();
  types.Add<ColliderInterface>("ColliderInterface", &ColliderInterface::Bind);
  types.Add<Hazard>("Hazard", &Hazard::Bind);
  // The second template argument is the base, and each base is added ahead of the types that name
  // it. Coin::Bind, for one, lists only PointsToAdd; the effect and sound fields belong to
  // PickableObject::Bind.
  types.Add<ShieldHazard, Hazard>("ShieldHazard", &ShieldHazard::Bind);
  types.Add<RainCloud, ShieldHazard>("RainCloud", &RainCloud::Bind);
  types.Add<EnemyDog, ShieldHazard>("EnemyDog", &EnemyDog::Bind);
  types.Add<Alien, ShieldHazard>("Alien", &Alien::Bind);
  types.Add<TrashCan, Hazard>("TrashCan", &TrashCan::Bind);
  // This type and Bird extend eng::Component directly, so no Hazard base is named; Bird binds a
  // collideLayer of its own.
  types.Add<KillsPlayerOnTouch>("KillsPlayerOnTouch", &KillsPlayerOnTouch::Bind);
  types.Add<Bird>("Bird", &Bird::Bind);
  types.Add<FirstHit>("FirstHit", &FirstHit::Bind);
  types.Add<AvoidCollider>("AvoidCollider", &AvoidCollider::Bind);
  types.Add<PickableObject>("PickableObject", &PickableObject::Bind);
  types.Add<Coin, PickableObject>("Coin", &Coin::Bind);
  types.Add<SpeedBonus, PickableObject>("SpeedBonus", &SpeedBonus::Bind);
}

}  // namespace game
