/*
 * Maps between DeviceLanguage values, their member names and locale tags. Names are looked up in
 * the EnumNames table, whose positions are the enum's values. A tag is first cut into lower-case
 * subtags; the first one picks the language from a code table, except for Chinese, where the later
 * subtags pick the variant. Nothing here keeps state, and input that is not recognised gives
 * Unknown or an empty optional.
 */
#include "platform/device/DeviceLanguage.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace eng {

namespace {

// One code and its language. Several rows may share a language ("he" and "iw"), so the table
// cannot be read backwards to get one code per language. Codes must be in lower case, since they
// are compared with lowered subtags.
struct CodeRow {
  const char* code;
  DeviceLanguage language;
};

// ISO 639-1 codes, with the legacy ones still reported by older systems.
constexpr CodeRow kCodes[] = {
    {"af", DeviceLanguage::Afrikaans},  {"ar", DeviceLanguage::Arabic},      {"eu", DeviceLanguage::Basque},
    {"be", DeviceLanguage::Belarusian}, {"bg", DeviceLanguage::Bulgarian},   {"ca", DeviceLanguage::Catalan},
    {"cs", DeviceLanguage::Czech},      {"da", DeviceLanguage::Danish},      {"nl", DeviceLanguage::Dutch},
    {"en", DeviceLanguage::English},    {"et", DeviceLanguage::Estonian},    {"fo", DeviceLanguage::Faroese},
    {"fi", DeviceLanguage::Finnish},    {"fr", DeviceLanguage::French},      {"de", DeviceLanguage::German},
    {"el", DeviceLanguage::Greek},      {"he", DeviceLanguage::Hebrew},      {"iw", DeviceLanguage::Hebrew},
    {"hu", DeviceLanguage::Hungarian},  {"is", DeviceLanguage::Icelandic},   {"id", DeviceLanguage::Indonesian},
    {"in", DeviceLanguage::Indonesian}, {"it", DeviceLanguage::Italian},     {"ja", DeviceLanguage::Japanese},
    {"ko", DeviceLanguage::Korean},     {"lv", DeviceLanguage::Latvian},     {"lt", DeviceLanguage::Lithuanian},
    {"nb", DeviceLanguage::Norwegian},  {"nn", DeviceLanguage::Norwegian},   {"no", DeviceLanguage::Norwegian},
    {"pl", DeviceLanguage::Polish},     {"pt", DeviceLanguage::Portuguese},  {"ro", DeviceLanguage::Romanian},
    {"ru", DeviceLanguage::Russian},    {"sr", DeviceLanguage::SerboCroatian}, {"hr", DeviceLanguage::SerboCroatian},
    {"bs", DeviceLanguage::SerboCroatian}, {"sh", DeviceLanguage::SerboCroatian}, {"sk", DeviceLanguage::Slovak},
    {"sl", DeviceLanguage::Slovenian},  {"es", DeviceLanguage::Spanish},     {"sv", DeviceLanguage::Swedish},
    {"th", DeviceLanguage::Thai},       {"tr", DeviceLanguage::Turkish},     {"uk", DeviceLanguage::Ukrainian},
    {"vi", DeviceLanguage::Vietnamese},
};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for bytes outside ASCII.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Splits "zh-Hant-TW", "pt_BR" or "sr_RS@latin" into lower-case subtags,
// dropping an encoding (".UTF-8") or a modifier ("@latin").
int Subtags(std::string_view tag, std::string out[3]) {
  // With neither character present, find_first_of gives npos and substr keeps the whole tag.
  // "zh_CN.UTF-8" becomes "zh_CN" here and then "zh" and "cn", so the result is 2.
  tag = tag.substr(0, tag.find_first_of(".@"));
  int n = 0;
  // Stops at three subtags because `out` has room for three; later ones are ignored. An empty tag
  // gives 0, and the caller must not read `out` then.
  while (!tag.empty() && n < 3) {
    size_t cut = tag.find_first_of("-_");
    out[n++] = Lower(tag.substr(0, cut));
    if (cut == std::string_view::npos) break;
    tag.remove_prefix(cut + 1);
  }
  return n;
}

// Takes the subtags after "zh". Scripts are searched in a pass of their own before regions, so a
// script wins wherever it stands: "zh-Hans-HK" is simplified although Hong Kong alone would mean
// traditional. With neither, as in plain "zh", the result is the general Chinese.
DeviceLanguage ChineseVariant(const std::string* rest, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string& s = rest[i];
    if (s == "hans") return DeviceLanguage::ChineseSimplified;
    if (s == "hant") return DeviceLanguage::ChineseTraditional;
  }
  for (int i = 0; i < count; ++i) {
    const std::string& s = rest[i];
    if (s == "cn" || s == "sg") return DeviceLanguage::ChineseSimplified;
    if (s == "tw" || s == "hk" || s == "mo") return DeviceLanguage::ChineseTraditional;
  }
  return DeviceLanguage::Chinese;
}

}  // namespace

std::string_view DeviceLanguageName(DeviceLanguage language) {
  int i = int(language);
  // Values may come from stored integers, so one outside the table is turned into Unknown before
  // it is used as an index.
  if (i < 0 || i >= kDeviceLanguageCount) i = int(DeviceLanguage::Unknown);
  return EnumNames<DeviceLanguage>::kNames[i];
}

// A code such as "de" is no member name and gives nullopt, which is how Device::OverrideLanguage
// knows to try the text as a tag.
std::optional<DeviceLanguage> DeviceLanguageFromName(std::string_view name) {
  for (int i = 0; i < kDeviceLanguageCount; ++i)
    if (name == EnumNames<DeviceLanguage>::kNames[i]) return DeviceLanguage(i);
  return std::nullopt;
}

DeviceLanguage DeviceLanguageFromLocale(std::string_view tag) {
  std::string parts[3];
  int n = Subtags(tag, parts);
  if (n == 0) return DeviceLanguage::Unknown;
  // Handled before the table, which has no "zh" row; without this step Chinese tags would end as
  // Unknown. The first subtag is skipped, hence `parts + 1` and `n - 1`.
  if (parts[0] == "zh") return ChineseVariant(parts + 1, n - 1);
  for (const CodeRow& row : kCodes)
    if (parts[0] == row.code) return row.language;
  return DeviceLanguage::Unknown;
}

}  // namespace eng
