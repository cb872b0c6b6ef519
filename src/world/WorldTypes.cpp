/*
 * Adds each world component to the shared type registry under a text name, with its Bind function
 * and, where it has one to declare, its base type. The name is what a scene writes as a
 * component's "type", so changing a string here breaks scenes that use it.
 */
#include "world/WorldTypes.h"

#include "kit/PlayableCharacter.h"
#include "platform/scene/TypeRegistry.h"
#include "world/AudioObject.h"
#include "world/CameraBehavior.h"
#include "world/CameraBehaviorEx.h"
#include "world/CameraSizer.h"
#include "world/DisableOnStart.h"
#include "world/DistanceSpawner.h"
#include "world/Dragon.h"
#include "world/Flappy.h"
#include "world/FlappyCloudPenguin.h"
#include "world/PlayerMark.h"
#include "world/Flipper.h"
#include "world/LinkedSpawnedObject.h"
#include "world/LinkedSpawner.h"
#include "world/MovingObject.h"
#include "world/MultipleObjectPooler.h"
#include "world/ObjectBounds.h"
#include "world/ObjectPooler.h"
#include "world/OutOfBoundsRecycle.h"
#include "world/OverrideTrans.h"
#include "world/Parallax.h"
#include "world/ParallaxOffset.h"
#include "world/Parallaxer.h"
#include "world/PlayAnimRandom.h"
#include "world/PoolableObject.h"
#include "world/RepositionOnStart2D.h"
#include "world/SemiChild.h"
#include "world/Shadow.h"
#include "world/ShowBounds.h"
#include "world/SimpleObjectPooler.h"
#include "world/Spawner.h"
#include "world/TimedSpawner.h"
#include "world/VerticalAnimator.h"
#include "world/WindowLight.h"

namespace game {

// Bases first: ObjectBounds before the pooled copy and the layer; the
// character base (the player's list) before the fliers.
void RegisterWorldTypes() {
  auto& types = eng::TypeRegistry::Get();
  types.Add<CameraBehavior>("CameraBehavior", &CameraBehavior::Bind);
  // The second template argument names the base type, which must already have been added.
  types.Add<CameraBehaviorEx, CameraBehavior>("CameraBehaviorEx", &CameraBehaviorEx::Bind);
  types.Add<CameraSizer>("CameraSizer", &CameraSizer::Bind);
  types.Add<ObjectBounds>("ObjectBounds", &ObjectBounds::Bind);
  // PoolableObject::Bind lists just its own field and operations; whatever it inherits has to come
  // through the base named here.
  types.Add<PoolableObject, ObjectBounds>("PoolableObject", &PoolableObject::Bind);
  // Spawner looks for an ObjectPooler, the base type, so either of the two pools below can serve
  // it.
  types.Add<ObjectPooler>("ObjectPooler", &ObjectPooler::Bind);
  types.Add<SimpleObjectPooler, ObjectPooler>("SimpleObjectPooler", &SimpleObjectPooler::Bind);
  types.Add<MultipleObjectPooler, ObjectPooler>("MultipleObjectPooler", &MultipleObjectPooler::Bind);
  // Spawner::Bind holds the size, rotation and gate settings shared by the three variants that
  // follow. TimedSpawner and the others name it as their base.
  types.Add<Spawner>("Spawner", &Spawner::Bind);
  types.Add<DistanceSpawner, Spawner>("DistanceSpawner", &DistanceSpawner::Bind);
  types.Add<TimedSpawner, Spawner>("TimedSpawner", &TimedSpawner::Bind);
  types.Add<LinkedSpawner, Spawner>("LinkedSpawner", &LinkedSpawner::Bind);
  types.Add<LinkedSpawnedObject>("LinkedSpawnedObject", &LinkedSpawnedObject::Bind);
  types.Add<MovingObject>("MovingObject", &MovingObject::Bind);
  types.Add<OutOfBoundsRecycle>("OutOfBoundsRecycle", &OutOfBoundsRecycle::Bind);
  // Parallax is the layer that builds on ObjectBounds; the two types after it declare no base.
  types.Add<Parallax, ObjectBounds>("Parallax", &Parallax::Bind);
  types.Add<ParallaxOffset>("ParallaxOffset", &ParallaxOffset::Bind);
  types.Add<Parallaxer>("Parallaxer", &Parallaxer::Bind);
  // From here to ShowBounds no type names a base, so their order among themselves is free.
  types.Add<RepositionOnStart2D>("RepositionOnStart2D", &RepositionOnStart2D::Bind);
  types.Add<Shadow>("Shadow", &Shadow::Bind);
  types.Add<WindowLight>("WindowLight", &WindowLight::Bind);
  types.Add<VerticalAnimator>("VerticalAnimator", &VerticalAnimator::Bind);
  types.Add<Flipper>("Flipper", &Flipper::Bind);
  types.Add<SemiChild>("SemiChild", &SemiChild::Bind);
  types.Add<OverrideTrans>("OverrideTrans", &OverrideTrans::Bind);
  types.Add<PlayAnimRandom>("PlayAnimRandom", &PlayAnimRandom::Bind);
  types.Add<AudioObject>("AudioObject", &AudioObject::Bind);
  types.Add<DisableOnStart>("DisableOnStart", &DisableOnStart::Bind);
  types.Add<ShowBounds>("ShowBounds", &ShowBounds::Bind);
  // PlayableCharacter is not added in this function, so it must be in the registry before the
  // call.
  types.Add<Flappy, PlayableCharacter>("Flappy", &Flappy::Bind);
  // Dragon builds on Flappy, which makes a chain of three: PlayableCharacter, Flappy, Dragon. The
  // line above therefore has to stay above.
  types.Add<Dragon, Flappy>("Dragon", &Dragon::Bind);
  // Despite its name, this type declares no base and does not depend on Flappy's entry.
  types.Add<FlappyCloudPenguin>("FlappyCloudPenguin", &FlappyCloudPenguin::Bind);
  types.Add<PlayerMark>("PlayerMark", &PlayerMark::Bind);
}

}  // namespace game
