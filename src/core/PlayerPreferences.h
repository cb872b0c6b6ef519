#pragma once
// The player's comfort choices from the settings screen, kept in the settings
// store: reduced motion ("reducedMotion": no flashing or blinking, the far
// backdrop held still, the distance without its pulse) and a larger text on
// the HUD ("largeHudText"). 1 is on; anything else, or nothing stored, is off.
namespace game {

class PlayerPreferences {
 public:
  static bool ReducedMotion();
  static void SetReducedMotion(bool on);  // stored at once
  static bool LargeHudText();
  static void SetLargeHudText(bool on);   // stored at once
  // How much larger the HUD's text is drawn when asked for.
  static constexpr float kLargeTextScale = 1.3f;
};

}  // namespace game
