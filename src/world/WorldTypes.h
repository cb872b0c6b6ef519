#pragma once
// Registers the world's component types: the camera behaviours, pools,
// spawners, movement and recycling, layers, ground snapping, shadows,
// scenery, the fliers and their columns.
namespace game {
void RegisterWorldTypes();
}  // namespace game
