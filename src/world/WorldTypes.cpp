#include "world/WorldTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "world/CameraBehavior.h"
#include "world/CameraBehaviorEx.h"
#include "world/CameraSizer.h"
#include "world/DistanceSpawner.h"
#include "world/LinkedSpawnedObject.h"
#include "world/LinkedSpawner.h"
#include "world/MovingObject.h"
#include "world/MultipleObjectPooler.h"
#include "world/ObjectBounds.h"
#include "world/ObjectPooler.h"
#include "world/OutOfBoundsRecycle.h"
#include "world/PoolableObject.h"
#include "world/SimpleObjectPooler.h"
#include "world/Spawner.h"
#include "world/TimedSpawner.h"

namespace game {

void RegisterWorldTypes() {
  auto& types = eng::TypeRegistry::Get();
  types.Add<CameraBehavior>("CameraBehavior", &CameraBehavior::Bind);
  types.Add<CameraBehaviorEx, CameraBehavior>("CameraBehaviorEx", &CameraBehaviorEx::Bind);
  types.Add<CameraSizer>("CameraSizer", &CameraSizer::Bind);
  types.Add<ObjectBounds>("ObjectBounds", &ObjectBounds::Bind);
  types.Add<PoolableObject, ObjectBounds>("PoolableObject", &PoolableObject::Bind);
  types.Add<ObjectPooler>("ObjectPooler", &ObjectPooler::Bind);
  types.Add<SimpleObjectPooler, ObjectPooler>("SimpleObjectPooler", &SimpleObjectPooler::Bind);
  types.Add<MultipleObjectPooler, ObjectPooler>("MultipleObjectPooler", &MultipleObjectPooler::Bind);
  types.Add<Spawner>("Spawner", &Spawner::Bind);
  types.Add<DistanceSpawner, Spawner>("DistanceSpawner", &DistanceSpawner::Bind);
  types.Add<TimedSpawner, Spawner>("TimedSpawner", &TimedSpawner::Bind);
  types.Add<LinkedSpawner, Spawner>("LinkedSpawner", &LinkedSpawner::Bind);
  types.Add<LinkedSpawnedObject>("LinkedSpawnedObject", &LinkedSpawnedObject::Bind);
  types.Add<MovingObject>("MovingObject", &MovingObject::Bind);
  types.Add<OutOfBoundsRecycle>("OutOfBoundsRecycle", &OutOfBoundsRecycle::Bind);
}

}  // namespace game
