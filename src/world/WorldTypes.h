#pragma once
// Registers the world's component types: the camera behaviours, pools,
// spawners, movement and recycling.
namespace game {
void RegisterWorldTypes();
}  // namespace game
