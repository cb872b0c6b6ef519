/*
 * Turns the names of keys and pad buttons into what is drawn for them: a short text cap from a
 * table, or a picture path spelled out of the name itself. One helper searches both cap tables,
 * and a name they lack falls back to the name, so no control is left without text. Nothing is kept
 * between calls.
 */
#include "kit/ControlGlyphs.h"

#include <cctype>

#include "platform/input/InputNames.h"

namespace game {

namespace {

// A name and how it is written on a cap.
struct Cap {
  std::string_view name, cap;
};

// The pointer leads into the caller's table, so that table must outlive its use; both tables here
// are static.
template <size_t N>
const std::string_view* CapOf(const Cap (&caps)[N], std::string_view name) {
  for (const Cap& c : caps)
    if (c.name == name) return &c.cap;
  return nullptr;
}

}  // namespace

std::string ControlGlyphs::KeyCap(std::string_view key) {
  static constexpr Cap kCaps[] = {
      {"Left", "←"},        {"Right", "→"},     {"Up", "↑"},         {"Down", "↓"},
      {"Return", "ENTER"},  {"Keypad Enter", "ENTER"}, {"Escape", "ESC"}, {"Space", "SPACE"},
      {"Backspace", "⌫"},   {"Tab", "TAB"},     {"Left Shift", "SHIFT"}, {"Right Shift", "SHIFT"},
      {"Left Ctrl", "CTRL"}, {"Right Ctrl", "CTRL"}, {"Left Alt", "ALT"}, {"Right Alt", "ALT"},
  };
  if (const std::string_view* cap = CapOf(kCaps, key)) return std::string(*cap);
  std::string cap(key);
  // A key outside the table shows its name in capitals: "Page Up" gives "PAGE UP". The cast is
  // needed because toupper is undefined for a negative char.
  for (char& c : cap) c = char(std::toupper(static_cast<unsigned char>(c)));
  return cap;
}

std::string ControlGlyphs::PadCap(std::string_view gamepadButton) {
  static constexpr Cap kCaps[] = {
      {"DPadUp", "↑"},     {"DPadDown", "↓"},       {"DPadLeft", "←"},     {"DPadRight", "→"},
      {"North", "(↑)"},    {"South", "(↓)"},        {"West", "(←)"},       {"East", "(→)"},
      {"LeftShoulder", "L"}, {"RightShoulder", "R"}, {"LeftStick", "(L)"}, {"RightStick", "(R)"},
      {"Start", "▶"},      {"Back", "◀"},           {"Guide", "(●)"},      {"Misc", "(■)"},
  };
  const std::string_view* cap = CapOf(kCaps, gamepadButton);
  return std::string(cap ? *cap : gamepadButton);
}

std::string ControlGlyphs::PadSprite(std::string_view gamepadButton) {
  if (!eng::IsGamepadButtonName(gamepadButton)) return {};
  std::string file;
  for (char c : gamepadButton) {
    // Each capital after the first starts a new word, so "LeftShoulder" ends in
    // "pad_left_shoulder" and "DPadUp" in "pad_d_pad_up". The picture files must be named that
    // way.
    if (std::isupper(static_cast<unsigned char>(c)) && !file.empty()) file += '_';
    file += char(std::tolower(static_cast<unsigned char>(c)));
  }
  return "sprites/glyphs/pad_" + file;
}

}  // namespace game
