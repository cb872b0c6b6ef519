#pragma once
// Registers every component type of the game with the engine's type registry.
namespace game {
void RegisterGameTypes();
}
