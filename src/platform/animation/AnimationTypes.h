#pragma once
// Registers the animation module's components with the type registry, so that
// scene files can set their fields and call their operations.
namespace eng {
void RegisterAnimationTypes();
}  // namespace eng
