/*
 * Fills one shared list with copies of several templates and hands out free ones by random draw.
 * Both the first fill and later growth go through AddOneObjectToThePool, which rejects empty
 * entries before the base class clones. When the draws find nothing free, Grow decides between a
 * new copy and nullptr.
 */
#include "world/MultipleObjectPooler.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace game {

void MultipleObjectPooler::FillObjectPool() {
  StartFill("[MultipleObjectPooler] ");
  // The two lists are paired by index; entries beyond the shorter one are ignored, so three
  // templates with two sizes fill only the first two.
  const size_t kinds = std::min(GameObjectsToPool.size(), PoolSize.size());
  for (size_t i = 0; i < kinds; ++i)
    for (int32_t k = 0; k < PoolSize[i]; ++k) AddOneObjectToThePool(GameObjectsToPool[i].Get());
}

eng::SceneObject* MultipleObjectPooler::AddOneObjectToThePool(eng::SceneObject* original) {
  if (!original) {
    WarnOnce(_warnedNoTemplate, "The " + Name() + " MultipleObjectPooler has an empty entry in GameObjectsToPool; nothing is cloned for it.");
    return nullptr;
  }
  return AddCopyOf(*original);
}

eng::SceneObject* MultipleObjectPooler::GetPooledGameObject() {
  const int n = int(_pooledGameObjects.size());
  // Nothing to pick from yet: straight to the growth rule.
  if (n == 0) return Grow();
  int index = eng::Random::Range(0, n);
  // Bounded so that a fully used pool cannot loop forever. The draws may repeat an index, so the
  // pool can grow while a free copy still exists.
  for (int repicks = 0; repicks < n; ++repicks) {
    eng::SceneObject* copy = _pooledGameObjects[size_t(index)].Get();
    if (copy && !copy->ActiveInScene()) break;
    index = eng::Random::Range(0, n);
  }
  // The last redraw leaves the loop untested and is checked here: with n = 3 the loop tests three
  // picks and this line the fourth.
  eng::SceneObject* copy = _pooledGameObjects[size_t(index)].Get();
  if (copy && !copy->ActiveInScene()) return copy;
  return Grow();
}

eng::SceneObject* MultipleObjectPooler::Grow() {
  if (!PoolCanExpand) return nullptr;
  if (GameObjectsToPool.empty()) {
    WarnOnce(_warnedNoTemplates, "The " + Name() + " MultipleObjectPooler has no GameObjectsToPool to grow from; nothing is cloned.");
    return nullptr;
  }
  // Growth ignores PoolSize: each template entry has the same chance, however many copies it began
  // with.
  return AddOneObjectToThePool(GameObjectsToPool[size_t(eng::Random::Range(0, int(GameObjectsToPool.size())))].Get());
}

eng::SceneObject* MultipleObjectPooler::GetPooledGameObjectOfType(std::string name) {
  eng::SceneObject* last = nullptr;
  for (const eng::ObjectRef& ref : _pooledGameObjects) {
    eng::SceneObject* copy = ref.Get();
    // The whole name must match, including the index that AddCopyOf appends: Tree-4, not Tree.
    if (!copy || copy->Name() != name) continue;
    last = copy;
    if (!copy->ActiveInScene()) return copy;
  }
  // Growth needs a listed copy of that name to clone, even if all of them are in use.
  if (!PoolCanExpand || !last) return nullptr;
  eng::SceneObject* clone = eng::Clone(*last);
  List(clone);
  return clone;
}

// The caller passes its own flag, so each kind of problem is reported once per pooler.
void MultipleObjectPooler::WarnOnce(bool& warned, const std::string& text) {
  if (warned) return;
  warned = true;
  eng::Log::Warning(text, &Object());
}

void MultipleObjectPooler::Bind(eng::TypeBuilder<MultipleObjectPooler>& type) {
  NL_FIELD(type, GameObjectsToPool);
  NL_FIELD(type, PoolSize);
  NL_FIELD(type, PoolCanExpand);
  NL_OP(type, GetPooledGameObjectOfType);
}

}  // namespace game
