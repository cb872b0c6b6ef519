#pragma once
// Named buttons ("Pause", "MainAction", "Left", "Right", "Up", "Down") from the
// input settings; per frame each has went down, went up and held. A down and
// an up in the same frame give both edges (down first) and no hold.
#include <string_view>

#include "platform/base/Math.h"

namespace eng {

class Input {
 public:
  static bool ButtonDown(std::string_view name);
  static bool ButtonUp(std::string_view name);
  static bool Button(std::string_view name);  // held this frame
  // Sources (keyboard, gamepad, touch zones, the --input script) report presses
  // here; they take effect at the next input poll.
  static void Press(std::string_view name);
  static void Release(std::string_view name);
};

}  // namespace eng
