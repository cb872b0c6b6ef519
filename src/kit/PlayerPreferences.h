#pragma once
// The player's own choices from the settings screen, kept in the settings
// store: reduced motion ("reducedMotion": no flashing or blinking, the far
// backdrop held still, the distance without its pulse), a larger text on the
// HUD ("largeHudText"), 1 on and anything else, or nothing stored, off; and
// the music and effects levels ("musicLevel", "sfxLevel").
namespace game {

class PlayerPreferences {
 public:
  static bool ReducedMotion();
  static void SetReducedMotion(bool on);  // stored at once
  static bool LargeHudText();
  static void SetLargeHudText(bool on);   // stored at once
  // How much larger the HUD's text is drawn when asked for.
  static constexpr float kLargeTextScale = 1.3f;

  // The music's or the effects' level, 0..1 (1 until set). It multiplies every
  // source's volume on the sound device, so the sound manager's MusicVolume and
  // SfxVolume keep their values; its sound switch stays the master on/off.
  static float SoundLevel(bool music);
  static void SetSoundLevel(bool music, float level);  // heard at once and stored
  static void ApplySoundLevels();                      // the stored levels, at start
};

}  // namespace game
