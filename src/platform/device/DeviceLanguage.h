#pragma once
// The languages the platform reports for the device, by value (stored as
// 32-bit integers; scenes and language settings name them exactly as here).
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/scene/FieldCodec.h"

namespace eng {

enum class DeviceLanguage : int32_t {
  Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6, Czech = 7,
  Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13, French = 14, German = 15,
  Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20, Italian = 21, Japanese = 22,
  Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29,
  Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36,
  Turkish = 37, Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};

inline constexpr int kDeviceLanguageCount = 43;

// The member's name ("ChineseSimplified"); "Unknown" for a value out of range.
std::string_view DeviceLanguageName(DeviceLanguage language);
// The member with exactly this name (case included), if any.
std::optional<DeviceLanguage> DeviceLanguageFromName(std::string_view name);
// The language of a locale tag such as "de", "pt_BR", "zh-Hant-TW" or
// "zh_CN.UTF-8": script and region decide among the Chinese variants, legacy
// codes (iw, in, no, sh) count as their current ones, and any other language
// is Unknown.
DeviceLanguage DeviceLanguageFromLocale(std::string_view tag);

template <> struct EnumNames<DeviceLanguage> {
  static constexpr bool kDefined = true;
  static constexpr const char* kNames[kDeviceLanguageCount] = {
      "Afrikaans", "Arabic",  "Basque",   "Belarusian", "Bulgarian", "Catalan",   "Chinese",       "Czech",
      "Danish",    "Dutch",   "English",  "Estonian",   "Faroese",   "Finnish",   "French",        "German",
      "Greek",     "Hebrew",  "Hungarian", "Icelandic", "Indonesian", "Italian",  "Japanese",      "Korean",
      "Latvian",   "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian",       "SerboCroatian",
      "Slovak",    "Slovenian", "Spanish", "Swedish",   "Thai",      "Turkish",   "Ukrainian",     "Vietnamese",
      "ChineseSimplified", "ChineseTraditional", "Unknown"};
};

}  // namespace eng
