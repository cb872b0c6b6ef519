#pragma once
// Registers the player's component types: the cat, its jump timing and shields,
// the input router, touch zones and the one-shot effect of a death (the
// character base is the kit's; register the kit first).
namespace game {
void RegisterPlayerTypes();
}  // namespace game
