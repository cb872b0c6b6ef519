#pragma once
// A pool of copies of one template. A request gets the free copy with the
// lowest index; with none free it makes a new one if the pool may grow.
#include <cstdint>

#include "platform/scene/Ref.h"
#include "world/ObjectPooler.h"

namespace game {

class SimpleObjectPooler : public ObjectPooler {
 public:
  eng::ObjectRef GameObjectToPool;
  int32_t PoolSize = 20;
  bool PoolCanExpand = true;

  void FillObjectPool() override;
  eng::SceneObject* GetPooledGameObject() override;
  // One more inactive copy, or nullptr (with a warning) without a template.
  virtual eng::SceneObject* AddOneObjectToThePool();

  static void Bind(eng::TypeBuilder<SimpleObjectPooler>& type);
};

}  // namespace game
