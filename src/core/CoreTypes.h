#pragma once
// Registers the run core's component types: the game state, the level manager
// and the loading screen.
namespace game {
void RegisterCoreTypes();
}  // namespace game
