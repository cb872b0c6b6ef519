/*
 * Registers the physics components by handing the registry each type's own Bind function, so the
 * field lists stay with the classes.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsBody3D.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

void RegisterPhysicsTypes() {
  auto& types = TypeRegistry::Get();
  types.Add<Collider>("Collider", &Collider::Bind);
  // The second template argument names Collider as the base of BoxCollider; the other types are
  // added without one.
  types.Add<BoxCollider, Collider>("BoxCollider", &BoxCollider::Bind);
  types.Add<PhysicsBody>("PhysicsBody", &PhysicsBody::Bind);
  types.Add<PhysicsBody3D>("PhysicsBody3D", &PhysicsBody3D::Bind);
  types.Add<BoxCollider3D>("BoxCollider3D", &BoxCollider3D::Bind);
}

}  // namespace eng
