#pragma once
// Fades and gates everything below it: its alpha multiplies the opacity of
// its object's and children's images and texts (nested groups multiply).
#include "platform/scene/Component.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  static void Bind(TypeBuilder<CanvasGroup>& type);

  float alpha = 1;            // multiplies the opacity of everything below
  bool blocksPointer = true;  // false: pointers pass through everything below

  // The opacity an object's images and texts get from the groups above them
  // (its own included); 1 without any.
  static float OpacityAt(const SceneObject& object);
  // False when a group on the object or above it lets pointers pass through.
  static bool AcceptsPointerAt(const SceneObject& object);
};

}  // namespace eng
