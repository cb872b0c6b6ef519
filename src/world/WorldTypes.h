#pragma once

namespace game {

// Registers the world's component types: pools, spawners, movement and recycling.
void RegisterWorldTypes();

}  // namespace game
