/*
 * Chooses the consent language, reads that language's file into a table of keys and texts, and
 * answers the static lookups from the live copy. OnCreate and SetLanguage both settle languageTag
 * and shownLanguage first and then call LoadLanguage, which builds its path from languageTag.
 * OnCreate also fills languageTags from the scene's supportedLanguages, so SetLanguage knows no
 * language before it has run. Get and GetFont find the live copy through Instance() and throw when
 * there is none.
 */
#include "localization/GDPRLocalization.h"

#include "localization/LanguagePair.h"
#include "localization/LocalizationExceptions.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace GDPR::Localization {

using eng::DeviceLanguage;

void GDPRLocalization::Bind(eng::TypeBuilder<GDPRLocalization>& type) {
  NL_FIELD(type, defaultLanguage);
  NL_FIELD(type, useDeviceLanguage);
  NL_FIELD(type, supportedLanguages);
  NL_FIELD(type, defaultFont);
  NL_FIELD(type, specialFonts);
  NL_FIELD(type, fileLocation);
  NL_FIELD(type, debugging);
  NL_FIELD(type, debuggingTag);
}

void GDPRLocalization::OnCreate() {
  Singleton::OnCreate();
  if (Instance() != this) return;

  language = defaultLanguage;
  shownLanguage = defaultLanguage;
  fields.clear();
  languageTags.clear();
  for (DeviceLanguage supported : supportedLanguages) languageTags[supported] = LanguagePair::GetTag(supported);
  if (useDeviceLanguage) language = eng::Device::Language();
  // language keeps the wanted language even when it is unsupported. With English and German
  // supported, English the default and a French device, language is French while languageTag and
  // shownLanguage are those of English.
  auto row = languageTags.find(language);
  bool supported = row != languageTags.end();
  languageTag = supported ? row->second : LanguagePair::GetTag(defaultLanguage);
  shownLanguage = supported ? language : defaultLanguage;
  LoadLanguage(languageTag);
}

void GDPRLocalization::SetLanguage(DeviceLanguage newLanguage) {
  language = newLanguage;
  auto row = languageTags.find(language);
  // Unlike OnCreate, an unsupported language is an error here. The throw comes before the tag, the
  // shown language and the table are touched, so the loaded texts stay readable.
  if (row == languageTags.end())
    throw std::out_of_range("GDPRLocalization: " + std::string(eng::DeviceLanguageName(language)) +
                            " is not among supportedLanguages; the texts of " +
                            (loadedFile.empty() ? std::string("no file") : loadedFile) + " stay");
  languageTag = row->second;
  shownLanguage = language;
  LoadLanguage(languageTag);
}

void GDPRLocalization::LoadLanguage(const std::string& lang) {
  fields.clear();
  loadedFile.clear();
  std::string path = fileLocation + languageTag;
  std::optional<std::string> text = eng::Assets::TryText(path);
  // The table and loadedFile are already empty here, so after this throw lookups raise NoKeyFound
  // until a later load succeeds.
  if (!text) throw Exceptions::LanguageFileMissing(lang, "no text asset '" + path + "' in " + eng::Assets::Root());
  int column = 0;
  std::string reason;
  int line = game::LanguageFile::FindUnreadable(*text, column, reason);
  // The last condition ends the recursion below after one step: once languageTag is the default's,
  // an unreadable file goes on to Read, which throws.
  if (line && LanguagePair::HasTag(defaultLanguage) && languageTag != LanguagePair::GetTag(defaultLanguage)) {
    // Refused whole and read like an unsupported language: the default language's file.
    eng::Log::Error(game::UnreadableLanguageFile(path, line, "column " + std::to_string(column) + ": " + reason +
                                                                 "; the file of " +
                                                                 std::string(eng::DeviceLanguageName(defaultLanguage)) +
                                                                 " is read instead")
                        .what(),
                    &Object());
    languageTag = LanguagePair::GetTag(defaultLanguage);
    shownLanguage = defaultLanguage;
    LoadLanguage(languageTag);
    return;
  }
  // Set before Read, which can throw at a repeated key with the earlier entries already added;
  // NoKeyFound then still names the file those came from.
  loadedFile = path;
  game::LanguageFile::Read(*text, path, fields);
}

// Returns a copy, since the debugging text exists only for the call: with the initial
// debuggingTag, "PAUSED" comes back as "PAUSED_dbg".
std::string GDPRLocalization::Get(const std::string& key) {
  GDPRLocalization* live = Instance().Get();
  if (!live) throw Exceptions::NoInstance();
  auto hit = live->fields.find(key);
  if (hit == live->fields.end()) throw Exceptions::NoKeyFound(key, live->loadedFile);
  return live->debugging ? hit->second + live->debuggingTag : hit->second;
}

// The first category in scene order that lists defaultLanguage wins. The reference points into the
// live copy, so it must not be kept longer than that copy.
const std::string& GDPRLocalization::GetFont() {
  GDPRLocalization* live = Instance().Get();
  if (!live) throw Exceptions::NoInstance();
  for (const FontCategory& category : live->specialFonts)
    for (DeviceLanguage l : category.languages)
      if (l == live->defaultLanguage) return category.font;
  return live->defaultFont;
}

}  // namespace GDPR::Localization
