#pragma once
// Registers the HUD's component types: the GUI manager, the lives widget, the
// panels and buttons, the sound manager and the music.
namespace game {
void RegisterHudTypes();
}  // namespace game
