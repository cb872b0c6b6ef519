#pragma once
// Registers the run core's component types: the game state, the level
// manager, the GUI manager and the character base.
namespace game {
void RegisterRunCoreTypes();
}
