/*
 * Fills a pool on its first frame and keeps the list of its copies. OnStart calls the subclass's
 * FillObjectPool, for which StartFill prepares the waiting object and an empty list, and AddCopyOf
 * then adds one copy at a time.
 */
#include "world/ObjectPooler.h"

#include <string>

#include "platform/base/Trace.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace game {

void ObjectPooler::OnStart() {
  FillObjectPool();
  // Set after the fill, so that only later growth reaches the trace.
  _filled = true;
}

void ObjectPooler::StartFill(std::string_view prefix) {
  _waitingPool = eng::CreateObject(std::string(prefix) + Name());
  _pooledGameObjects.clear();
}

eng::SceneObject* ObjectPooler::AddCopyOf(const eng::SceneObject& original) {
  eng::SceneObject* copy = eng::Clone(original);
  copy->SetActive(false);
  copy->SetParent(_waitingPool.Get());
  // The count is taken before List adds the copy: the first is numbered 0.
  copy->SetName(original.Name() + "-" + std::to_string(_pooledGameObjects.size()));
  List(copy);
  return copy;
}

void ObjectPooler::List(eng::SceneObject* copy) {
  _pooledGameObjects.push_back(copy);
  // Growth during the run is what the fill is sized to avoid: worth a record.
  if (_filled)
    eng::Trace::Record("pool", {{"pool", std::string_view(Name())},
                                {"object", std::string_view(copy->Name())},
                                {"count", int(_pooledGameObjects.size())}});
}

void ObjectPooler::Bind(eng::TypeBuilder<ObjectPooler>&) {}

}  // namespace game
