#pragma once
// Registers the kit's component types: the character base every character
// derives from and the rigid-body front it moves through.
namespace game {
void RegisterKitTypes();
}  // namespace game
