/*
 * Holds the menus' texts for one language, known by its name as text, and reads the base file when
 * that language's own file is missing or unreadable. OnCreate fills languageTags, picks the suffix
 * and loads; SetLanguage looks up a new suffix in the same map and loads again, so it needs
 * OnCreate to have run. Get answers from the table the last load left, while the font follows
 * language and not the file that was read.
 */
#include "localization/LanguageManagerSocial.h"

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace OrvaneSocial {

namespace {

// language has to be spelled as eng::DeviceLanguageName gives it, since OnCreate looks up that
// name. An empty suffix, as for English, makes the path the base file itself.
struct TagRow {
  const char* language;
  const char* suffix;
};

constexpr TagRow kLanguageTags[] = {
    {"English", ""},   {"German", "_de"},  {"French", "_fr"},   {"Spanish", "_es"}, {"Portuguese", "_pt"},
    {"Turkish", "_tr"}, {"Russian", "_ru"}, {"ChineseSimplified", "_zh_cn"},      {"Japanese", "_ja"},
    {"Korean", "_kr"}, {"Italian", "_it"}, {"Dutch", "_nl"},    {"Norwegian", "_no"}, {"Arabic", "_ar"},
};

}  // namespace

void LanguageManagerSocial::Bind(eng::TypeBuilder<LanguageManagerSocial>& type) {
  NL_FIELD(type, language);
  NL_FIELD(type, useDeviceLanguage);
  NL_FIELD(type, debugging);
  NL_FIELD(type, debuggingTag);
  NL_FIELD(type, UseCustomFont);
  NL_FIELD(type, defaultFont);
  NL_FIELD(type, specialFonts);
  NL_OP(type, SetLanguage);
}

void LanguageManagerSocial::OnCreate() {
  // A later copy removes itself but, unlike the consent localizer, still
  // reads its table: what it found stays readable until it goes.
  Singleton::OnCreate();
  fields.clear();
  FillLanguageTags();
  if (useDeviceLanguage) language = std::string(eng::DeviceLanguageName(eng::Device::Language()));
  auto row = languageTags.find(language);
  // A language without a row gets the empty suffix and so the base file's texts, but language
  // keeps its name, and specialFonts can still match it.
  languageTag = row == languageTags.end() ? "" : row->second;
  LoadLanguage();
}

void LanguageManagerSocial::FillLanguageTags() {
  languageTags.clear();
  for (const TagRow& row : kLanguageTags) languageTags.emplace(row.language, row.suffix);
}

void LanguageManagerSocial::SetLanguage(std::string newLanguage) {
  // While debugging, the language picked at creation stays, whatever is asked for.
  if (debugging) return;
  language = std::move(newLanguage);
  auto row = languageTags.find(language);
  // Stricter than OnCreate: a name without a row throws, before the suffix and the table change.
  // LanguageChoice avoids this by passing "English" for names it does not ship.
  if (row == languageTags.end())
    throw KeyNotFound("LanguageManagerSocial: no language \"" + language +
                      "\" in languageTags; the texts of " + (loadedFile.empty() ? "no file" : loadedFile) + " stay");
  languageTag = row->second;
  LoadLanguage();
}

void LanguageManagerSocial::LoadLanguage() {
  fields.clear();
  const std::string base = kFileLocation;
  std::string path = base + languageTag;
  std::optional<std::string> text = eng::Assets::TryText(path);
  // The base file is not checked here, as there is nothing left to fall back on; if it is
  // unreadable, Read throws below.
  if (text && path != base) {
    // A file that is not text is refused whole and read like a missing one.
    int column = 0;
    std::string reason;
    if (int line = game::LanguageFile::FindUnreadable(*text, column, reason)) {
      eng::Log::Error(game::UnreadableLanguageFile(path, line, "column " + std::to_string(column) + ": " + reason +
                                                                   "; the base file is read instead")
                          .what(),
                      &Object());
      text.reset();
    }
  }
  // With the suffix "_de" and no usable file for it, the base file is read. languageTag stays
  // "_de", while path, and so loadedFile, name the file really used.
  if (!text) {
    path = base;
    text = eng::Assets::TryText(path);
  }
  if (!text) {
    // Emptied so that a later failing Get reports that no file was read instead of naming the
    // previous one.
    loadedFile.clear();
    throw std::runtime_error("LanguageManagerSocial: no language file '" + base + languageTag + "'" +
                             (languageTag.empty() ? "" : " nor the base file '" + base + "'") + " in " +
                             eng::Assets::Root());
  }
  // Set before Read, which can throw at a repeated key and leave the entries before it in the
  // table; errors from Get then name their file.
  loadedFile = path;
  game::LanguageFile::Read(*text, path, fields);
}

const std::string& LanguageManagerSocial::Get(const std::string& key) const {
  auto hit = fields.find(key);
  if (hit == fields.end())
    throw KeyNotFound("LanguageManagerSocial: no key \"" + key + "\" in " +
                      (loadedFile.empty() ? std::string("an empty table (no file was read)") : loadedFile));
  // The reference points into the table, which the next load clears, so callers must copy a text
  // they want to keep across a change of language.
  return hit->second;
}

const std::string& LanguageManagerSocial::GetFont() const { return FontOf(language); }

// Names are compared exactly, and the first category that lists the language wins; a language in
// none of them gets defaultFont.
const std::string& LanguageManagerSocial::FontOf(const std::string& languageName) const {
  for (const FontCategory& category : specialFonts)
    for (const std::string& name : category.languages)
      if (name == languageName) return category.font;
  return defaultFont;
}

}  // namespace OrvaneSocial
