/*
 * Reads and writes the player's choices directly in the settings store, with no copy held here, so
 * a change is seen by the next read. Every setter saves at once. The sound levels are also pushed
 * to the audio device, by the setter and by ApplySoundLevels.
 */
#include "kit/PlayerPreferences.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/storage/Settings.h"

namespace game {

namespace {
constexpr const char* kReducedMotionKey = "reducedMotion";
constexpr const char* kLargeHudTextKey = "largeHudText";

void Store(const char* key, bool on) {
  eng::Settings::SetInt(key, on ? 1 : 0);
  eng::Settings::Save();
}

const char* LevelKey(bool music) { return music ? "musicLevel" : "sfxLevel"; }
}  // namespace

bool PlayerPreferences::ReducedMotion() { return eng::Settings::GetInt(kReducedMotionKey, 0) == 1; }
void PlayerPreferences::SetReducedMotion(bool on) { Store(kReducedMotionKey, on); }
bool PlayerPreferences::LargeHudText() { return eng::Settings::GetInt(kLargeHudTextKey, 0) == 1; }
void PlayerPreferences::SetLargeHudText(bool on) { Store(kLargeHudTextKey, on); }

float PlayerPreferences::SoundLevel(bool music) {
  const float level = eng::Settings::GetFloat(LevelKey(music), 1);
  // Clamp lets a NaN through, so a stored level that is not finite counts as full volume; 1.7
  // becomes 1 and -0.2 becomes 0.
  return std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 1.0f;
}

void PlayerPreferences::SetSoundLevel(bool music, float level) {
  level = std::clamp(level, 0.0f, 1.0f);
  eng::Settings::SetFloat(LevelKey(music), level);
  eng::Settings::Save();
  eng::AudioDevice::Current().SetLevel(music, level);
}

void PlayerPreferences::ApplySoundLevels() {
  for (bool music : {true, false}) eng::AudioDevice::Current().SetLevel(music, SoundLevel(music));
}

}  // namespace game
