#pragma once
// The persistent key-value settings store: integers and floats by key.
#include <string_view>

namespace eng {

class Settings {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void Save();  // writes to storage at once, never losing what was stored
};

}  // namespace eng
