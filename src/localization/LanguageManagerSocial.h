#pragma once
// The localizer of the social screens: one live copy that, when created,
// takes the language (set per scene, or the device's when useDeviceLanguage
// is on), loads that language's file into a key-to-text table and then
// answers lookups by key and says which font suits the language.
//
// Files are text assets at "Orvane/SocialSystem/values/values" + the
// language's suffix (see languageTags); a language without a row, or whose
// file is missing, reads the base file. Lookups fail with KeyNotFound;
// nothing is pushed to labels when the language changes (a label picks it up
// when it is next enabled).
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "localization/FontCategoryCodec.h"
#include "localization/LanguageFile.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace OrvaneSocial {

// A key or a language name the social localizer does not hold.
class KeyNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LanguageManagerSocial : public eng::Singleton<LanguageManagerSocial, eng::SingletonRule::FirstKept> {
 public:
  // Fonts for particular languages: a font (asset path) and the language names that use it.
  struct FontCategory {
    std::string font;
    std::vector<std::string> languages;
  };

  static constexpr const char* kFileLocation = "Orvane/SocialSystem/values/values";

  // The live instance, or none (no copy is made on demand).

  std::string language = "English";   // a DeviceLanguage member name
  bool useDeviceLanguage = false;     // take the device's language when created
  bool debugging = false;             // SetLanguage does nothing
  std::string debuggingTag = "_ro";   // read by nothing; kept for the scenes that set it
  std::unordered_map<std::string, std::string> languageTags;  // language name to file suffix, filled when created
  bool UseCustomFont = false;         // no translated label has its font replaced
  std::string defaultFont;            // for every language without a special font
  std::vector<FontCategory> specialFonts;

  void OnCreate() override;

  void SetLanguage(std::string newLanguage);
  // The text of a key in the current table; throws KeyNotFound.
  const std::string& Get(const std::string& key) const;
  const std::string& GetFont() const;
  // The font for a language's texts, whether or not it is the current one.
  const std::string& FontOf(const std::string& languageName) const;

  const std::string& LanguageTag() const { return languageTag; }
  const game::LanguageTable& Fields() const { return fields; }
  // The text asset the table was read from ("" before any load).
  const std::string& LoadedFile() const { return loadedFile; }

  static void Bind(eng::TypeBuilder<LanguageManagerSocial>& type);

 private:
  void FillLanguageTags();
  void LoadLanguage();

  std::string languageTag;
  game::LanguageTable fields;
  std::string loadedFile;
};

}  // namespace OrvaneSocial

namespace eng {
template <> struct FieldCodec<OrvaneSocial::LanguageManagerSocial::FontCategory>
    : game::FontCategoryCodec<OrvaneSocial::LanguageManagerSocial::FontCategory> {};
}  // namespace eng
