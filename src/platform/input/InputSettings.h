#pragma once
// The input settings asset (asset "input"): each named button with the keys
// and gamepad buttons that press it.
//   {"buttons": [
//     {"name": "MainAction", "keys": ["Space"], "gamepad": ["South"]},
//     {"name": "Pause", "keys": ["Escape", "P"], "gamepad": ["Start"]}]}
// Key names are those of the window backend's keyboard (SDL's key names, such
// as "Space", "Return", "Left", "A"); gamepad buttons are named by position:
// South, East, West, North, Back, Guide, Start, LeftStick, RightStick,
// LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight, Misc. Names are kept as written; the backend maps them.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct ButtonBinding {
  std::string name;
  std::vector<std::string> keys;
  std::vector<std::string> gamepad;
};

class InputSettings {
 public:
  // Reads settings text; false with an error naming the file and the place.
  static bool Parse(const std::string& text, const std::string& file, InputSettings& out, std::string& error);
  // Reads the asset and installs it; false (and the error in the log) when it cannot.
  static bool Load(const std::string& path = "input");
  // Settings made from bindings, as Parse would make them.
  static InputSettings FromButtons(std::vector<ButtonBinding> buttons);
  // The settings the asset gave, before any player's change (Install leaves them).
  static const InputSettings& Loaded();
  static void Install(InputSettings settings);
  static void Uninstall();
  static bool Installed();
  static const InputSettings& Current();

  const std::vector<ButtonBinding>& Buttons() const { return buttons_; }
  const ButtonBinding* Find(std::string_view button) const;
  bool HasButton(std::string_view name) const;
  // The button names bound to a key or a gamepad button; empty when none.
  std::span<const std::string> ButtonsForKey(std::string_view key) const;
  std::span<const std::string> ButtonsForGamepad(std::string_view gamepadButton) const;

 private:
  struct Source {
    std::string name;
    std::vector<std::string> buttons;
  };
  static std::span<const std::string> Lookup(const std::vector<Source>& sources, std::string_view name);
  static void Bind(std::vector<Source>& sources, const std::string& source, const std::string& button);

  std::vector<ButtonBinding> buttons_;
  std::vector<Source> keys_, gamepad_;
};

// One engine's installed input settings (see base/Service.h).
struct InputSettingsState {
  InputSettings settings;
  InputSettings loaded;
  bool installed = false;
};

}  // namespace eng
