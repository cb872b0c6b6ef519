#pragma once
// Registers the physics components (bodies and colliders) with the type registry.
namespace eng {
void RegisterPhysicsTypes();
}  // namespace eng
