#include "platform/input/InputNames.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <string>

namespace eng {

namespace {
constexpr const char* kGamepadButtons[] = {"South",        "East",          "West",   "North",    "Back",
                                           "Guide",        "Start",         "LeftStick", "RightStick",
                                           "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft",
                                           "DPadRight",    "Misc"};
}  // namespace

bool IsKeyName(std::string_view name) {
  // The keyboard's name tables need no video system. A name is known when it
  // comes back unchanged: "a" finds the A key, but the key reports "A".
  const std::string text(name);
  const SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
  return key != SDLK_UNKNOWN && text == SDL_GetKeyName(key);
}

bool IsGamepadButtonName(std::string_view name) {
  return std::find(std::begin(kGamepadButtons), std::end(kGamepadButtons), name) != std::end(kGamepadButtons);
}

std::span<const char* const> GamepadButtonNames() { return kGamepadButtons; }

}  // namespace eng
