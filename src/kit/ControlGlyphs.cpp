#include "kit/ControlGlyphs.h"

#include <cctype>

#include "platform/input/InputNames.h"

namespace game {

std::string ControlGlyphs::KeyCap(std::string_view key) {
  struct Named {
    std::string_view key, cap;
  };
  static constexpr Named kCaps[] = {
      {"Left", "←"},        {"Right", "→"},     {"Up", "↑"},         {"Down", "↓"},
      {"Return", "ENTER"},  {"Keypad Enter", "ENTER"}, {"Escape", "ESC"}, {"Space", "SPACE"},
      {"Backspace", "⌫"},   {"Tab", "TAB"},     {"Left Shift", "SHIFT"}, {"Right Shift", "SHIFT"},
      {"Left Ctrl", "CTRL"}, {"Right Ctrl", "CTRL"}, {"Left Alt", "ALT"}, {"Right Alt", "ALT"},
  };
  for (const Named& n : kCaps)
    if (n.key == key) return std::string(n.cap);
  std::string cap(key);
  for (char& c : cap) c = char(std::toupper(static_cast<unsigned char>(c)));
  return cap;
}

std::string ControlGlyphs::PadCap(std::string_view gamepadButton) {
  struct Named {
    std::string_view button, cap;
  };
  static constexpr Named kCaps[] = {
      {"DPadUp", "↑"},     {"DPadDown", "↓"},       {"DPadLeft", "←"},     {"DPadRight", "→"},
      {"North", "(↑)"},    {"South", "(↓)"},        {"West", "(←)"},       {"East", "(→)"},
      {"LeftShoulder", "L"}, {"RightShoulder", "R"}, {"LeftStick", "(L)"}, {"RightStick", "(R)"},
      {"Start", "▶"},      {"Back", "◀"},           {"Guide", "(●)"},      {"Misc", "(■)"},
  };
  for (const Named& n : kCaps)
    if (n.button == gamepadButton) return std::string(n.cap);
  return std::string(gamepadButton);
}

std::string ControlGlyphs::PadSprite(std::string_view gamepadButton) {
  if (!eng::IsGamepadButtonName(gamepadButton)) return {};
  std::string file;
  for (char c : gamepadButton) {
    if (std::isupper(static_cast<unsigned char>(c)) && !file.empty()) file += '_';
    file += char(std::tolower(static_cast<unsigned char>(c)));
  }
  return "sprites/glyphs/pad_" + file;
}

}  // namespace game
