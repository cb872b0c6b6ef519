/*
 * Turns a device language into the suffix of its consent text file, from one table that both
 * methods read. HasTag only asks, while GetTag throws for a language without a row.
 */
#include "localization/LanguagePair.h"

#include <unordered_map>

#include "localization/LocalizationExceptions.h"

namespace GDPR::Localization {

namespace {

using eng::DeviceLanguage;

// Built on the first call and not changed after that, so references to its strings stay valid
// across later calls.
const std::unordered_map<DeviceLanguage, std::string>& Tags() {
  static const std::unordered_map<DeviceLanguage, std::string> tags = {
      {DeviceLanguage::English, ""},          {DeviceLanguage::Romanian, "_ro"},
      {DeviceLanguage::German, "_de"},        {DeviceLanguage::French, "_fr"},
      {DeviceLanguage::Spanish, "_es"},       {DeviceLanguage::Portuguese, "_pt"},
      {DeviceLanguage::Turkish, "_tr"},       {DeviceLanguage::Russian, "_ru"},
      {DeviceLanguage::Chinese, "_cn_tr"},    {DeviceLanguage::ChineseTraditional, "_cn_tr"},
      {DeviceLanguage::ChineseSimplified, "_zh_cn"}, {DeviceLanguage::Japanese, "_ja"},
      {DeviceLanguage::Korean, "_kr"},        {DeviceLanguage::Italian, "_it"},
      {DeviceLanguage::Dutch, "_nl"},         {DeviceLanguage::Unknown, ""},
      {DeviceLanguage::Arabic, "_ar"},        {DeviceLanguage::Norwegian, "_no"},
  };
  return tags;
}

}  // namespace

// An empty result is a valid answer and not a failure: English and Unknown both have "" as their
// suffix.
const std::string& LanguagePair::GetTag(DeviceLanguage language) {
  auto row = Tags().find(language);
  if (row == Tags().end())
    throw Exceptions::LanguageFileMissing(std::string(eng::DeviceLanguageName(language)) +
                                          ". Consider adding it to the languages dictionary in LanguageManagerUtilities");
  return row->second;
}

bool LanguagePair::HasTag(DeviceLanguage language) { return Tags().count(language) != 0; }

}  // namespace GDPR::Localization
