#pragma once
// A pool of copies of several templates in one list: PoolSize[i] copies of
// GameObjectsToPool[i]. A request picks copies at random, so each template
// turns up in proportion to its free copies; n + 1 unlucky picks grow the
// pool by a copy of a random template (or give nothing if it may not grow).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "world/ObjectPooler.h"

namespace game {

class MultipleObjectPooler : public ObjectPooler {
 public:
  std::vector<eng::ObjectRef> GameObjectsToPool;
  std::vector<int32_t> PoolSize;
  bool PoolCanExpand = true;

  void FillObjectPool() override;
  eng::SceneObject* GetPooledGameObject() override;
  // One more inactive copy of the template; nullptr (one warning) without one.
  virtual eng::SceneObject* AddOneObjectToThePool(eng::SceneObject* original);
  // A free copy named exactly `name`; with none free and growth allowed, a
  // plain clone of the last copy of that name. Nothing in the game calls it.
  virtual eng::SceneObject* GetPooledGameObjectOfType(std::string name);

  static void Bind(eng::TypeBuilder<MultipleObjectPooler>& type);

 private:
  eng::SceneObject* Grow();
  void WarnOnce(bool& warned, const std::string& text);
  bool _warnedNoTemplate = false;
  bool _warnedNoTemplates = false;
};

}  // namespace game
