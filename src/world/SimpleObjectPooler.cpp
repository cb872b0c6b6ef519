/*
 * Fills the pool with PoolSize copies up front and later serves requests by scanning for an
 * inactive one, growing through the same method that filled it. Being inactive is all that makes a
 * copy free.
 */
#include "world/SimpleObjectPooler.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace game {

void SimpleObjectPooler::FillObjectPool() {
  StartFill("[SimpleObjectPooler] ");
  for (int32_t i = 0; i < PoolSize; ++i) AddOneObjectToThePool();
}

eng::SceneObject* SimpleObjectPooler::AddOneObjectToThePool() {
  eng::SceneObject* original = GameObjectToPool.Get();
  if (!original) {
    eng::Log::Warning("The " + Name() + " ObjectPooler doesn't have any GameObjectToPool defined.", &Object());
    return nullptr;
  }
  return AddCopyOf(*original);
}

eng::SceneObject* SimpleObjectPooler::GetPooledGameObject() {
  // The copy is handed out still inactive, so the caller must activate it before the next request
  // or that request gets the same one.
  for (const eng::ObjectRef& ref : _pooledGameObjects)
    if (eng::SceneObject* copy = ref.Get(); copy && !copy->ActiveInScene()) return copy;
  return PoolCanExpand ? AddOneObjectToThePool() : nullptr;
}

void SimpleObjectPooler::Bind(eng::TypeBuilder<SimpleObjectPooler>& type) {
  NL_FIELD(type, GameObjectToPool);
  NL_FIELD(type, PoolSize);
  NL_FIELD(type, PoolCanExpand);
}

}  // namespace game
