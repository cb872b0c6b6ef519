/*
 * Reads and writes two on/off choices straight in the settings store and keeps no copy, so a
 * change shows at the next read.
 */
#include "core/PlayerPreferences.h"

#include "platform/storage/Settings.h"

namespace game {

namespace {
constexpr const char* kReducedMotionKey = "reducedMotion";
constexpr const char* kLargeHudTextKey = "largeHudText";

// Saving is part of the write, so the setters need no step of their own.
void Store(const char* key, bool on) {
  eng::Settings::SetInt(key, on ? 1 : 0);
  eng::Settings::Save();
}
}  // namespace

bool PlayerPreferences::ReducedMotion() { return eng::Settings::GetInt(kReducedMotionKey, 0) == 1; }
void PlayerPreferences::SetReducedMotion(bool on) { Store(kReducedMotionKey, on); }
bool PlayerPreferences::LargeHudText() { return eng::Settings::GetInt(kLargeHudTextKey, 0) == 1; }
void PlayerPreferences::SetLargeHudText(bool on) { Store(kLargeHudTextKey, on); }

}  // namespace game
