#pragma once
// An object's world bounds from a chosen part of it: its 3D collider, its 2D
// collider or its renderer. The base of pooled copies and parallax layers,
// which take their size from it.
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

enum class WaysToDetermineBounds : int32_t { Collider = 0, Collider2D = 1, Renderer = 2, Undefined = 3 };

class ObjectBounds : public eng::Component {
 public:
  WaysToDetermineBounds BoundsBasedOn = WaysToDetermineBounds::Collider;

  // The full size of the object; PoolableObject writes it when enabled.
  eng::Vec3 Size{0, 0, 0};

  // Authoring-time reset: only picks the bounds source.
  virtual void Reset();
  // Picks BoundsBasedOn from what the object carries: a 2D collider, else a
  // 3D collider, else a renderer, else Undefined.
  virtual void DefineBoundsChoice();
  // World bounds of the chosen part; throws when the object lacks it.
  virtual eng::Bounds GetBounds();

  static void Bind(eng::TypeBuilder<ObjectBounds>& type);
};

}  // namespace game

template <> struct eng::EnumNames<game::WaysToDetermineBounds> {
  static constexpr bool kDefined = true;
  static constexpr const char* kNames[] = {"Collider", "Collider2D", "Renderer", "Undefined"};
};
