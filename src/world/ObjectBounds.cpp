/*
 * Chooses which component stands for an object's extent and reads the world bounds from it.
 * DefineBoundsChoice stores the choice in BoundsBasedOn, and GetBounds follows that field alone
 * without trying other sources. A chosen source that is absent therefore ends in MissingSource's
 * exception, even if the object carries another one.
 */
#include "world/ObjectBounds.h"

#include <stdexcept>
#include <string>

#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace game {

namespace {

[[noreturn]] void MissingSource(const eng::Component& c, const char* what) {
  // The message names a PoolableObject for every kind of object: the bug
  // reports we already have speak of it that way.
  throw std::runtime_error("The PoolableObject " + c.Name() + " is set as having " + what +
                           " based bounds but no " + what + " component can be found.");
}

}  // namespace

void ObjectBounds::Reset() { DefineBoundsChoice(); }

void ObjectBounds::DefineBoundsChoice() {
  // Stays so when none of the three components is found, and GetBounds then returns the empty box.
  BoundsBasedOn = WaysToDetermineBounds::Undefined;
  if (Get<eng::SpriteRenderer>()) BoundsBasedOn = WaysToDetermineBounds::Renderer;
  if (Get<eng::BoxCollider3D>()) BoundsBasedOn = WaysToDetermineBounds::Collider;
  // eng::Collider is the 2D kind here; the 3D one has its own type, BoxCollider3D.
  if (Get<eng::Collider>()) BoundsBasedOn = WaysToDetermineBounds::Collider2D;
}

eng::Bounds ObjectBounds::GetBounds() {
  switch (BoundsBasedOn) {
    case WaysToDetermineBounds::Collider:
      if (auto* collider = Get<eng::BoxCollider3D>()) return collider->WorldBounds();
      // Never returns, which is why the case needs no break before the next label.
      MissingSource(*this, "Collider");
    case WaysToDetermineBounds::Collider2D:
      if (auto* collider = Get<eng::Collider>()) return collider->WorldBounds();
      MissingSource(*this, "Collider2D");
    case WaysToDetermineBounds::Renderer:
      if (auto* renderer = Get<eng::SpriteRenderer>()) return renderer->WorldBounds();
      MissingSource(*this, "Renderer");
    default:
      return eng::Bounds{};
  }
}

void ObjectBounds::Bind(eng::TypeBuilder<ObjectBounds>& type) {
  NL_FIELD(type, BoundsBasedOn);
  NL_OP(type, DefineBoundsChoice);
}

}  // namespace game
