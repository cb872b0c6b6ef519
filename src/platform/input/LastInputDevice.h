#pragma once
// The one answer, for the whole game, to "what is the player using?": the
// device of the last press (a key, a gamepad button, a mouse click, a touch).
// Prompts word themselves by it ("TAP", "CLICK", "PRESS SPACE"), the touch
// panel dims by it, glyphs are chosen by it. The sources report each press
// (Input::PressKey, Input::PressGamepad, PointerRouter::Down); named presses
// (a script's or the bot's "MainAction") come from no device and change
// nothing. Before any press the device is the platform's guess, which the
// backend sets (touch on a phone, the keyboard on the desktop).
#include <cstdint>
#include <string_view>

namespace eng {

enum class InputDevice { Keyboard, Gamepad, Mouse, Touch };

// "keyboard", "gamepad", "mouse", "touch".
std::string_view InputDeviceName(InputDevice device);

class LastInputDevice {
 public:
  static InputDevice Current();
  // Whether any device was used yet in this run (false: Current is the guess).
  static bool Used();
  // Counts every change of Current (the guess and each press on another
  // device): a reader that remembers the count knows when to look again.
  static uint64_t Changes();

  // A press on `device`.
  static void Use(InputDevice device);
  // The guess before any press; a press made already keeps its device.
  static void SetGuess(InputDevice device);
};

}  // namespace eng
