#pragma once
// Registers the hazards and pickups: the relay, the hazards, the bird, the
// hints and avoid zones, and the pickups.
namespace game {

void RegisterHazardsTypes();

}  // namespace game
