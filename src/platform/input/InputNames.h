#pragma once
// The names of keys and gamepad buttons, as the window backend reports them and
// as input scripts and input settings write them.
//   keys: the keyboard's names ("Return", "Space", "Keypad Enter", "Left", "A")
//   gamepad buttons, by position: South, East, West, North, Back, Guide, Start,
//   LeftStick, RightStick, LeftShoulder, RightShoulder, DPadUp, DPadDown,
//   DPadLeft, DPadRight, Misc
#include <span>
#include <string_view>

namespace eng {

// A name some key of a keyboard reports, exactly as it reports it.
bool IsKeyName(std::string_view name);
bool IsGamepadButtonName(std::string_view name);
// The gamepad buttons' names in the order of the window library's button numbers.
std::span<const char* const> GamepadButtonNames();

}  // namespace eng
