#pragma once
// Follows another transform on the chosen axes only, keeping the offset it
// had on its first frame (or none when absolute); the other axes stay its own.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class SemiChild : public eng::Component {
 public:
  eng::ObjectRef Parent;  // whose transform is followed
  bool xAxis = false, yAxis = false, zAxis = false;
  bool absolute = false;  // follow without the first-frame offset
  eng::Vec3 startDif{0, 0, 0};

  void OnStart() override;
  void OnUpdate() override;

  static void Bind(eng::TypeBuilder<SemiChild>& type);

 private:
  bool _warned = false;
  eng::SceneObject* Followed();
};

}  // namespace game
