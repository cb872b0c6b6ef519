#pragma once
// Registers the types of the run's view and sound: the lives widget, the HUD
// helpers, the sound manager and music, the camera behaviours and the loading
// screen.
namespace game {
void RegisterHudTypes();
}
