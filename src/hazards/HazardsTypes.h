#pragma once
// Registers the component types of the hazards.
namespace game {
void RegisterHazardsTypes();
}
