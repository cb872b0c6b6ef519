#pragma once
// The file suffix of each consent language: 18 rows, built once before first
// use. Chinese and ChineseTraditional share "_cn_tr"; Unknown shares the base
// file with English.
#include <string>

#include "platform/device/DeviceLanguage.h"

namespace GDPR::Localization {

class LanguagePair {
 public:
  // The suffix of a language; LanguageFileMissing for one without a row.
  static const std::string& GetTag(eng::DeviceLanguage language);
  static bool HasTag(eng::DeviceLanguage language);
};

}  // namespace GDPR::Localization
