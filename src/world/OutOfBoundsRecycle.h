#pragma once
// Hands a pooled copy back to its pool (deactivates it) on the first frame its
// bounds no longer touch the level's recycle bounds grown by a margin.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class PoolableObject;

class OutOfBoundsRecycle : public eng::Component {
 public:
  float DestroyDistanceBehindBounds = 5;  // world units added to every side

  void OnUpdate() override;

  static void Bind(eng::TypeBuilder<OutOfBoundsRecycle>& type);

 private:
  eng::Ref<PoolableObject> _poolable;  // found on the first frame that needs it
};

}  // namespace game
