/*
 * Makes a language name chosen by the player the one in use, and remembers it. Choose stores the
 * name and runs Apply, which overrides the device's language, reloads both localizers and refills
 * the labels. ApplyStored sets nothing but the override, so it takes effect on localizers that
 * read the device's language when they are created afterwards. kShipped decides which names are
 * accepted; the getters report English for a language outside it.
 */
#include "localization/LanguageChoice.h"

#include <algorithm>

#include "localization/GDPRLocalization.h"
#include "localization/GDPRTranslatedText.h"
#include "localization/LanguageManagerSocial.h"
#include "localization/TranslatedTextSocial.h"
#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/World.h"
#include "platform/storage/Settings.h"

namespace game {

namespace {

constexpr const char* kStoreKey = "language";

// name is what gets stored, compared and passed to the social localizer; own is for display. A
// name added to kShipped also needs a row of the same spelling in LanguageManagerSocial's
// kLanguageTags, or SetLanguage throws and Apply just logs it.
struct Shipped {
  std::string_view name, own;
};
// The languages the menus' files exist for, in the order the screen lists them.
constexpr Shipped kShipped[] = {
    {"English", "English"},   {"German", "Deutsch"},      {"French", "Français"},
    {"Spanish", "Español"},   {"Portuguese", "Português"}, {"Italian", "Italiano"},
    {"Dutch", "Nederlands"},  {"Norwegian", "Norsk"},     {"Turkish", "Türkçe"},
    {"Russian", "Русский"},   {"Arabic", "العربية"},      {"Japanese", "日本語"},
    {"Korean", "한국어"},     {"ChineseSimplified", "简体中文"},
};

bool IsShipped(std::string_view name) {
  return std::any_of(std::begin(kShipped), std::end(kShipped), [&](const Shipped& s) { return s.name == name; });
}

// Every label on screen takes the new language now, not at its next enable.
void RefreshLabels() {
  eng::World& world = eng::World::Current();
  std::vector<OrvaneSocial::TranslatedTextSocial*> social;
  world.FindComponents(social);
  for (auto* label : social) label->UpdateText();
  std::vector<GDPR::Localization::GDPRTranslatedText*> consent;
  world.FindComponents(consent);
  for (auto* label : consent) label->UpdateText();
}

void Apply(const std::string& language) {
  // Comes first, since the consent part below reads the language back through Device::Language().
  eng::Device::OverrideLanguage(language);
  if (auto* social = OrvaneSocial::LanguageManagerSocial::Instance().Get()) {
    // A failure is logged and goes no further, so the consent texts still change when a social
    // file cannot be read.
    try {
      social->SetLanguage(IsShipped(language) ? language : "English");
    } catch (const std::exception& e) {
      eng::Log::Error(std::string("language: ") + e.what());
    }
  }
  // The consent texts ship fewer languages: one they lack shows in English.
  if (auto* consent = GDPR::Localization::GDPRLocalization::Instance().Get()) {
    // A language outside supportedLanguages throws std::out_of_range, which is expected and not
    // logged. If Japanese is chosen and the consent localizer lacks it, the second try loads
    // English, and a failure of that one is logged.
    try {
      consent->SetLanguage(eng::Device::Language());
    } catch (const std::exception&) {
      try {
        consent->SetLanguage(eng::DeviceLanguage::English);
      } catch (const std::exception& e) {
        eng::Log::Error(std::string("language: ") + e.what());
      }
    }
  }
  // Last, because the labels take their texts from the tables loaded above.
  RefreshLabels();
}

}  // namespace

// A language the menus do not ship shows in English: that is the one in use.
std::string Shown(std::string name) { return IsShipped(name) ? name : "English"; }

std::string LanguageChoice::DeviceLanguage() {
  // Reads the locale list and not Device::Language(), which follows the override: on a German
  // device with Korean chosen this gives "German" and Current() gives "Korean". An empty list
  // counts as English.
  const auto& locales = eng::Device::PreferredLocales();
  return Shown(std::string(eng::DeviceLanguageName(locales.empty() ? eng::DeviceLanguage::English
                                                                  : eng::DeviceLanguageFromLocale(locales.front()))));
}

std::vector<std::string> LanguageChoice::Choices() {
  std::vector<std::string> out;
  // DeviceLanguage() returns a shipped name, so skipping it in the loop leaves each language in
  // the list once: a German device gets German, English, French and so on.
  const std::string device = DeviceLanguage();
  out.push_back(device);
  for (const Shipped& s : kShipped)
    if (s.name != device) out.emplace_back(s.name);
  return out;
}

std::string LanguageChoice::OwnName(std::string_view language) {
  for (const Shipped& s : kShipped)
    if (s.name == language) return std::string(s.own);
  return std::string(language);
}

std::string LanguageChoice::Current() { return Shown(std::string(eng::DeviceLanguageName(eng::Device::Language()))); }

void LanguageChoice::Choose(const std::string& language) {
  if (!IsShipped(language)) return;
  // Without a stored key the device decides again at the next start. On a device whose language is
  // not shipped, DeviceLanguage() is "English", so choosing English clears the key too.
  if (language == DeviceLanguage()) eng::Settings::DeleteKey(kStoreKey);
  else eng::Settings::SetString(kStoreKey, language);
  eng::Settings::Save();
  Apply(language);
}

void LanguageChoice::ApplyStored() {
  if (!eng::Settings::HasKey(kStoreKey)) return;
  const std::string stored = eng::Settings::GetString(kStoreKey);
  if (!IsShipped(stored)) {
    eng::Log::Warning("settings: the stored language '" + stored + "' is unknown; the device's language is used");
    eng::Settings::DeleteKey(kStoreKey);
    return;
  }
  eng::Device::OverrideLanguage(stored);
}

}  // namespace game
