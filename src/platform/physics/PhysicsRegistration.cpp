// The physics component types and the scene fields the loader sets by name.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsBody3D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

// Each Add call names a type and gives a function that pairs field names with member pointers. The
// strings are what scene data is matched against, so renaming a member is harmless while changing
// its string is not.
void RegisterPhysicsTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Add<Collider>("Collider", [](TypeBuilder<Collider>& b) { b.Field("IsTrigger", &Collider::IsTrigger); });
  // Collider is given as the base and already lists IsTrigger, so only the box's own fields appear
  // here.
  registry.Add<BoxCollider, Collider>("BoxCollider", [](TypeBuilder<BoxCollider>& b) {
    b.Field("Size", &BoxCollider::Size);
    b.Field("Offset", &BoxCollider::Offset);
  });
  registry.Add<PhysicsBody>("PhysicsBody", [](TypeBuilder<PhysicsBody>& b) {
    b.Field("Kinematic", &PhysicsBody::Kinematic);
    b.Field("GravityScale", &PhysicsBody::GravityScale);
    b.Field("FixedRotation", &PhysicsBody::FixedRotation);
    b.Field("Mass", &PhysicsBody::Mass);
  });
  registry.Add<PhysicsBody3D>("PhysicsBody3D", [](TypeBuilder<PhysicsBody3D>& b) {
    b.Field("Kinematic", &PhysicsBody3D::Kinematic);
    b.Field("UseGravity", &PhysicsBody3D::UseGravity);
    b.Field("Mass", &PhysicsBody3D::Mass);
  });
  // No base is given for this type, so it has to list IsTrigger itself, unlike BoxCollider.
  registry.Add<BoxCollider3D>("BoxCollider3D", [](TypeBuilder<BoxCollider3D>& b) {
    b.Field("Size", &BoxCollider3D::Size);
    b.Field("Center", &BoxCollider3D::Center);
    b.Field("IsTrigger", &BoxCollider3D::IsTrigger);
  });
}

}  // namespace eng
