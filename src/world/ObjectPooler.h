#pragma once
// The base of the pools: on its first frame a pool makes its inactive copies
// (children of one waiting object, listed in creation order); a request hands
// out an inactive copy, which the caller activates, and a copy goes back to
// its pool simply by being deactivated. Pools only grow.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {
class SceneObject;
}

namespace game {

class ObjectPooler : public eng::Singleton<ObjectPooler, eng::SingletonRule::LastCreated> {
 public:
  // The pool created last.

  void OnStart() override;
  virtual void FillObjectPool() {}
  // An inactive copy (the caller activates it), or nullptr.
  virtual eng::SceneObject* GetPooledGameObject() { return nullptr; }

  // Every copy, in creation order (for tests and tools).
  const std::vector<eng::ObjectRef>& PooledObjects() const { return _pooledGameObjects; }
  eng::SceneObject* WaitingPool() const { return _waitingPool.Get(); }

  static void Bind(eng::TypeBuilder<ObjectPooler>& type);

 protected:
  // Makes the waiting object named prefix + this object's name and empties the list.
  void StartFill(std::string_view prefix);
  // Clones the template (its creation hooks run then), deactivates the copy,
  // puts it under the waiting object, names it after the template and the
  // list's count, and lists it.
  eng::SceneObject* AddCopyOf(const eng::SceneObject& original);
  // Lists a copy made after the fill and records it in the trace.
  void List(eng::SceneObject* copy);

  eng::ObjectRef _waitingPool;
  std::vector<eng::ObjectRef> _pooledGameObjects;

 private:
  bool _filled = false;
};

}  // namespace game
