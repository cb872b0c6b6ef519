#pragma once
// How a control is shown for the device in use: a key's cap ("SPACE", "↑", "K")
// and a pad button's picture by its position (South, East, ... as the common
// pads draw them). Touch shows nothing extra: the on-screen button is the control.
#include <string>
#include <string_view>

namespace game {

class ControlGlyphs {
 public:
  // The text on a key's cap, from its name in the input settings.
  static std::string KeyCap(std::string_view key);
  // A pad button in a line of text: the cross's arrows as the keys', a face
  // button as the arrow of its place in a ring ("(↓)" for South).
  static std::string PadCap(std::string_view gamepadButton);
  // The picture of a pad button ("sprites/glyphs/pad_south"); empty for a name without one.
  static std::string PadSprite(std::string_view gamepadButton);
};

}  // namespace game
