#pragma once
// Registers the component types of the world: layers, ground snapping,
// shadows, scenery, the fliers and their columns.
namespace game {
void RegisterWorldTypes();
}
