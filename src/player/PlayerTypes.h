#pragma once
// Registers the player's component types: the character base, the cat, its jump
// timing and shields, the rigid-body front, the input router, touch zones and
// the one-shot effect of a death.
namespace game {
void RegisterPlayerTypes();
}  // namespace game
