/*
 * Answers questions about the machine the game runs on and passes the game's requests to hooks
 * that a backend installs. The answers live in one DeviceState, fetched through S(); the quit flag
 * is kept outside it, in a variable of its own. Language and culture come from the override when
 * one is set, else from the first preferred locale, and the letter-case calls without a culture
 * use that one. Opening an address and copying a text are recorded first and then handed to the
 * hook, so both succeed with no hook set. Full screen runs both ways: the game leaves a request, a
 * backend takes it and reports the result.
 */
#include "platform/device/Device.h"

#include <SDL_locale.h>
#include <SDL_platform.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/base/Log.h"
#include "platform/base/Service.h"
#include "platform/device/LetterCase.h"
#include "platform/device/SafeAddress.h"

namespace eng {

namespace {

using State = DeviceState;

State& S() { return ServiceSlot<DeviceState>::Get("the device"); }

std::vector<std::string> SystemLocales() {
  std::vector<std::string> out;
  SDL_Locale* list = SDL_GetPreferredLocales();
  // SDL ends the array with an entry whose language is null and returns null when it knows no
  // locales, so both cases stop here. An entry "de" with country "DE" becomes "de_DE"; one without
  // a country stays "de".
  for (SDL_Locale* l = list; l && l->language; ++l)
    out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
  // The array is one SDL allocation; the strings were copied above, so nothing in the result
  // points into it.
  SDL_free(list);
  return out;
}

// ISO codes of the cultures whose letter case we can name from a language.
const char* CultureCode(DeviceLanguage l) {
  // Indexed by the enum's value, so the order must match DeviceLanguage: German is 15 and the
  // entry at 15 is "de". An entry left out at the end would be a null pointer, which the
  // std::string made from it cannot take.
  static constexpr const char* kCodes[kDeviceLanguageCount] = {
      "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi", "fr", "de",
      "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "nb", "pl", "pt", "ro", "ru", "sr",
      "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh_Hans", "zh_Hant", ""};
  int i = int(l);
  return i >= 0 && i < kDeviceLanguageCount ? kCodes[i] : "";
}

// The prefix must be given in lower case, as only the characters of s are lowered. The cast
// matters because tolower is undefined for negative values, which a non-ASCII char may have.
bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// "appstream:" and an application id (letters, digits, "-", "_", "."): the
// software centre's page of that application.
bool IsSoftwareCentrePage(const std::string& url) {
  constexpr std::string_view kScheme = "appstream:";
  // A bare "appstream:" has no id and is refused here, as the loop below would accept it without
  // testing anything.
  if (!StartsWithNoCase(url, kScheme) || url.size() == kScheme.size()) return false;
  for (size_t i = kScheme.size(); i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
  }
  return true;
}

// Gives -1 for a character that is no hex digit, which LocalPath tests before it decodes.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "file://" and an absolute path, its escapes decoded.
std::string LocalPath(const std::string& url) {
  std::string path;
  for (size_t i = 7; i < url.size(); ++i) {
    // A "%" without two hex digits after it is kept as it stands.
    if (url[i] == '%' && i + 2 < url.size() && HexValue(url[i + 1]) >= 0 && HexValue(url[i + 2]) >= 0) {
      path += char(HexValue(url[i + 1]) * 16 + HexValue(url[i + 2]));
      // With the loop's own step this passes all three characters of the escape.
      i += 2;
    } else {
      path += url[i];
    }
  }
  return path;
}

// A local page is a web page the game ships: "file://" and the absolute path
// of an existing .html file. Other files are never handed to the desktop's
// opener, which would start whatever program their kind names.
bool IsLocalPage(const std::string& url) {
  if (!StartsWithNoCase(url, "file:///")) return false;
  const std::filesystem::path path(LocalPath(url));
  std::error_code ec;
  const std::string ext = path.extension().string();
  // With an error code the file test does not throw; a missing or unreachable path simply counts
  // as no page.
  return (ext == ".html" || ext == ".htm") && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

const std::vector<std::string>& Device::PreferredLocales() {
  State& s = S();
  // The system is asked once and the answer kept, even an empty one. SetPreferredLocales before
  // the first call means it is not asked at all.
  if (!s.locales) s.locales = SystemLocales();
  return *s.locales;
}

void Device::SetPreferredLocales(std::vector<std::string> locales) { S().locales = std::move(locales); }

DeviceLanguage Device::Language() {
  State& s = S();
  if (s.override) return *s.override;
  const auto& locales = PreferredLocales();
  // Only the first locale counts: when its language is Unknown, later ones are not tried.
  return locales.empty() ? DeviceLanguage::Unknown : DeviceLanguageFromLocale(locales.front());
}

bool Device::OverrideLanguage(std::string_view nameOrTag) {
  State& s = S();
  if (nameOrTag.empty()) {
    s.override.reset();
    s.overrideCulture.clear();
    return true;
  }
  // Member names are tried before tags. "German" gives German with the culture "de"; "pt-BR" is no
  // member name, so it is read as a tag and kept whole as the culture, region included.
  std::optional<DeviceLanguage> language = DeviceLanguageFromName(nameOrTag);
  std::string culture;
  if (language) {
    culture = CultureCode(*language);
  } else if (DeviceLanguage fromTag = DeviceLanguageFromLocale(nameOrTag); fromTag != DeviceLanguage::Unknown) {
    language = fromTag;
    culture = std::string(nameOrTag);
  }
  // Returns before anything is stored, so an earlier override stays in force.
  if (!language) {
    Log::Warning("device: '" + std::string(nameOrTag) +
                 "' names no language (give a name such as German or a code such as de); the device's language stays");
    return false;
  }
  // Language and culture are set together, since Culture() trusts overrideCulture whenever an
  // override exists.
  s.override = language;
  s.overrideCulture = culture;
  Log::Info("device: language set to " + std::string(DeviceLanguageName(*language)));
  return true;
}

std::string Device::PlatformName() { return SDL_GetPlatform(); }

const std::string& Device::ProductName() {
  static const std::string name = "Nine Lives";
  return name;
}

bool Device::Opens(const std::string& url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "mailto:") ||
         IsSoftwareCentrePage(url) || IsLocalPage(url);
}

// The kind is checked on the address as given; the record and the opener both get the encoded
// form.
bool Device::OpenUrl(const std::string& url) {
  if (!Opens(url)) {
    Log::Warning("device: refused to open '" + url +
                 "': only web (http, https), mailto, appstream:ID and file: addresses of an existing .html page "
                 "are opened");
    return false;
  }
  State& s = S();
  const std::string safe = SafeAddress(url);
  s.opened.push_back(safe);
  // With no opener the record alone counts as success. A failed opening stays in the record too.
  if (!s.opener) return true;
  bool ok = s.opener(safe);
  if (!ok) Log::Warning("device: could not open '" + safe + "'");
  return ok;
}

void Device::SetUrlOpener(UrlOpener opener) { S().opener = std::move(opener); }
const std::vector<std::string>& Device::OpenedUrls() { return S().opened; }

bool Device::SetClipboardText(const std::string& text) {
  State& s = S();
  // Recorded before the writer runs, so a text the system refuses is listed as well.
  s.copied.push_back(text);
  if (!s.clipboard) return true;
  bool ok = s.clipboard(text);
  if (!ok) Log::Warning("device: the system clipboard refused the text");
  return ok;
}

void Device::SetClipboardWriter(ClipboardWriter writer) { S().clipboard = std::move(writer); }
const std::vector<std::string>& Device::ClipboardTexts() { return S().copied; }

bool Device::Share(const std::string& subject, const std::string& text) {
  const State& s = S();
  // An empty sharer gives false instead of being called, which would throw.
  return s.sharer && s.sharer(subject, text);
}

void Device::SetSharer(Sharer sharer) { S().sharer = std::move(sharer); }

std::string Device::Culture() {
  State& s = S();
  // The override's culture is returned even when it is empty, as it is for the member name
  // "Unknown"; the device's locale is not used then.
  if (s.override) return s.overrideCulture;
  const auto& locales = PreferredLocales();
  return locales.empty() ? std::string() : locales.front();
}

// These four look the culture up at each call, so a changed override takes effect at once.
std::string Device::ToUpper(std::string_view text) { return ToUpperCase(text, Culture()); }
std::string Device::ToLower(std::string_view text) { return ToLowerCase(text, Culture()); }
std::string Device::ToTitle(std::string_view text) { return ToTitleCase(text, Culture()); }
std::string Device::ToSentence(std::string_view text) { return ToSentenceCase(text, Culture()); }
std::string Device::ToUpper(std::string_view text, std::string_view culture) { return ToUpperCase(text, culture); }
std::string Device::ToLower(std::string_view text, std::string_view culture) { return ToLowerCase(text, culture); }
std::string Device::ToTitle(std::string_view text, std::string_view culture) { return ToTitleCase(text, culture); }
std::string Device::ToSentence(std::string_view text, std::string_view culture) {
  return ToSentenceCase(text, culture);
}
std::string Device::CultureOf(DeviceLanguage language) { return CultureCode(language); }

namespace {
// One flag for the whole process, not one per engine. It stays set until ClearQuit.
bool g_quit = false;
}

// Changes nothing that Fullscreen() reports; that follows SetFullscreenState. A second request
// before the backend takes the first replaces it.
void Device::RequestFullscreen(bool on) { S().fullscreenRequest = on; }
bool Device::Fullscreen() { return S().fullscreen; }
// Reading empties the request, so each is handed out once; nullopt means nothing is pending, which
// differs from a request for false.
std::optional<bool> Device::TakeFullscreenRequest() { return std::exchange(S().fullscreenRequest, std::nullopt); }
void Device::SetFullscreenState(bool on) { S().fullscreen = on; }

void Device::RequestQuit() { g_quit = true; }
bool Device::QuitRequested() { return g_quit; }
void Device::ClearQuit() { g_quit = false; }

}  // namespace eng
