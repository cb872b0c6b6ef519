#include "world/ObjectBounds.h"

#include <stdexcept>
#include <string>

#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

namespace {

[[noreturn]] void MissingSource(const std::string& objectName, const char* what) {
  throw std::runtime_error("The PoolableObject " + objectName + what);
}

}  // namespace

void ObjectBounds::Reset() { DefineBoundsChoice(); }

void ObjectBounds::DefineBoundsChoice() {
  BoundsBasedOn = WaysToDetermineBounds::Undefined;
  if (Get<eng::SpriteRenderer>()) BoundsBasedOn = WaysToDetermineBounds::Renderer;
  if (Get<eng::BoxCollider3D>()) BoundsBasedOn = WaysToDetermineBounds::Collider;
  if (Get<eng::Collider>()) BoundsBasedOn = WaysToDetermineBounds::Collider2D;
}

eng::Bounds ObjectBounds::GetBounds() {
  switch (BoundsBasedOn) {
    case WaysToDetermineBounds::Collider:
      if (auto* collider = Get<eng::BoxCollider3D>()) return collider->WorldBounds();
      MissingSource(Name(), " is set as having Collider based bounds but no Collider component can be found.");
    case WaysToDetermineBounds::Collider2D:
      if (auto* collider = Get<eng::Collider>()) return collider->WorldBounds();
      MissingSource(Name(), " is set as having Collider2D based bounds but no Collider2D component can be found.");
    case WaysToDetermineBounds::Renderer:
      if (auto* renderer = Get<eng::SpriteRenderer>()) return renderer->WorldBounds();
      MissingSource(Name(), " is set as having Renderer based bounds but no Renderer component can be found.");
    default:
      return {};
  }
}

void ObjectBounds::Bind(eng::TypeBuilder<ObjectBounds>& type) {
  NL_FIELD(type, BoundsBasedOn);
  NL_OP(type, DefineBoundsChoice);
}

}  // namespace game
