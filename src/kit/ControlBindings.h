#pragma once
// The player's own keys and pad buttons for the game's buttons (jump, the
// three shields, pause), laid over the input settings of the asset, which is
// never written. Each changed button's keys or pad buttons are stored in the
// settings store ("binding.keys.Up", "binding.pad.Up": the names, one a line);
// a button equal to the asset's has no entry, so "reset to defaults" clears
// them. A stored name that is no key (or no pad button) gives the asset's list
// for that button and one warning.
#include <span>
#include <string>
#include <string_view>

namespace game {

class ControlBindings {
 public:
  enum class Device { Keyboard, Gamepad };

  // The buttons a player may bind, in the order the settings screen lists them.
  static std::span<const std::string_view> Actions();

  // Installs the asset's settings with the stored overrides on top.
  static void ApplyStored();
  // The first key (or pad button) of a button, the one its glyph shows; empty when none.
  static std::string Primary(std::string_view button, Device device);
  // The same without a copy (for a reader in every frame); nullptr when none.
  static const std::string* PrimaryName(std::string_view button, Device device);
  // Makes `name` the first of the button's keys (or pad buttons). Another of
  // the game's buttons that had it gets this button's old first one instead,
  // so neither is lost. Installed and stored at once.
  static void Rebind(std::string_view button, Device device, std::string_view name);
  static void ResetToDefaults();
  // Whether any binding differs from the asset's.
  static bool Changed();
};

}  // namespace game
