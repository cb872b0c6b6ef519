#pragma once
// The localizer of the consent panel: one live copy that, when created,
// picks the language among supportedLanguages (the device's when
// useDeviceLanguage is on, else defaultLanguage; an unsupported one reads the
// default language's file), loads fileLocation + its suffix (LanguagePair)
// and answers the static lookups, which raise the named errors of
// LocalizationExceptions.h. Unlike the social localizer a missing file is an
// error, not a fall back to the base file, and a later copy stops at once.
#include <string>
#include <unordered_map>
#include <vector>

#include "localization/FontCategory.h"
#include "localization/LanguageFile.h"
#include "platform/device/DeviceLanguage.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace GDPR::Localization {

class GDPRLocalization : public eng::Singleton<GDPRLocalization, eng::SingletonRule::FirstKept> {
 public:

  // The text of a key, with debuggingTag appended while debugging; NoInstance, NoKeyFound.
  static std::string Get(const std::string& key);
  // The font for the consent texts, chosen by defaultLanguage; NoInstance.
  static const std::string& GetFont();

  void OnCreate() override;
  void SetLanguage(eng::DeviceLanguage newLanguage);

  const std::string& LanguageTag() const { return languageTag; }
  eng::DeviceLanguage Language() const { return language; }
  // The language whose texts are loaded (language when supported and read,
  // else defaultLanguage): its culture sets the letter case of the texts.
  eng::DeviceLanguage ShownLanguage() const { return shownLanguage; }
  const game::LanguageTable& Fields() const { return fields; }
  const std::string& LoadedFile() const { return loadedFile; }

  static void Bind(eng::TypeBuilder<GDPRLocalization>& type);

 private:
  void LoadLanguage(const std::string& lang);


  eng::DeviceLanguage defaultLanguage = eng::DeviceLanguage::English;
  eng::DeviceLanguage language = eng::DeviceLanguage::English;
  std::string languageTag;
  bool useDeviceLanguage = false;
  std::vector<eng::DeviceLanguage> supportedLanguages{eng::DeviceLanguage::English};
  game::LanguageTable fields;
  std::unordered_map<eng::DeviceLanguage, std::string> languageTags;
  std::string defaultFont;
  std::vector<FontCategory> specialFonts;
  std::string fileLocation = "Languages/values";
  bool debugging = false;
  std::string debuggingTag = "_dbg";

  eng::DeviceLanguage shownLanguage = eng::DeviceLanguage::English;
  std::string loadedFile;
};

}  // namespace GDPR::Localization
