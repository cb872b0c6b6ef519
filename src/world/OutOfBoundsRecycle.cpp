/*
 * Checks the copy's bounds against the level's on each update and, once they are out, records the
 * recycle and gives the copy back.
 */
#include "world/OutOfBoundsRecycle.h"

#include "core/LevelManagerCat.h"
#include "platform/scene/SceneObject.h"
#include "world/PoolableObject.h"

namespace game {

void OutOfBoundsRecycle::OnUpdate() {
  LevelManagerCat* level = LevelManagerCat::Instance().Get();
  if (!level) return;  // no level, no recycle bounds: nothing leaves
  PoolableObject* poolable = _poolable.Get();
  if (!poolable) {
    // Looked up again each frame until one is found, then kept in _poolable.
    poolable = Get<PoolableObject>();
    if (!poolable) return;
    _poolable = poolable;
  }
  if (!level->CheckRecycleCondition(poolable->GetBounds(), DestroyDistanceBehindBounds)) return;
  poolable->RecordRecycle("bounds");
  poolable->Destroy();
}

void OutOfBoundsRecycle::Bind(eng::TypeBuilder<OutOfBoundsRecycle>& type) {
  NL_FIELD(type, DestroyDistanceBehindBounds);
}

}  // namespace game
