#pragma once
// The persistent key-value settings store: integers, floats and texts by key, kept in
// one JSON file (storage/SettingsFile.h). Until Open is called the store lives
// in memory only.
#include <string>
#include <string_view>

namespace eng {

class Settings {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes to storage at once, never losing what was stored. False when
  // nothing was written: the store is in memory only, or the write failed
  // (which the log says).
  static bool Save();

  // Reads the settings file in a folder (empty: the user's data folder);
  // an unreadable file gives the defaults (see SettingsFile).
  static void Open(const std::string& folder = "");
  // Back to an empty store in memory only.
  static void Close();
  static const std::string& FilePath();  // empty while in memory only
  static bool Unsaved();                 // changed since the last load or save
  // The user's data folder for this game, "ninelives" in the platform's place
  // for it, created if needed; empty when the platform has none. Earlier
  // versions kept it two levels down, "NineLives/NineLives": the first start
  // moves that folder whole into place (MoveOldFolder).
  static std::string UserFolder();
  // `folder` (ending in '/') is the new data folder, just made. When the old
  // "NineLives/NineLives" beside it exists and the new one is empty, the old
  // one is renamed into its place, everything in it kept, and the empty
  // "NineLives" above it goes. Gives the folder to use: the old one, with one
  // warning, when the move fails.
  static std::string MoveOldFolder(const std::string& folder);
};

}  // namespace eng
