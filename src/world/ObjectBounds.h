#pragma once
// Reports an object's world bounds from the part chosen in BoundsBasedOn: its
// 3D collider, its 2D collider or its drawing component. The base of the
// pooled copies' PoolableObject and of the parallax layers.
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

  // The authoring-time reset of the component: picks the bounds source.
  virtual void Reset();
  // Picks BoundsBasedOn from what the object carries; the last match wins, so
  // a 2D collider goes before a 3D one, and either before the renderer.
  virtual void DefineBoundsChoice();
  // World bounds from the chosen source; throws when that source is missing.
  // Undefined gives an empty box at the origin.
  virtual eng::Bounds GetBounds();

  static void Bind(eng::TypeBuilder<ObjectBounds>& type);
};

}  // namespace game

template <> struct eng::EnumNames<game::WaysToDetermineBounds> {
  static constexpr bool kDefined = true;
  static constexpr const char* kNames[] = {"Collider", "Collider2D", "Renderer", "Undefined"};
};
