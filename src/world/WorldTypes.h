#pragma once
// Registers the world's component types: the camera behaviours.
namespace game {
void RegisterWorldTypes();
}  // namespace game
