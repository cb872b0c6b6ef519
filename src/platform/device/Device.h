#pragma once
// What the game may ask of the device: its language (from the system's
// preferred locales, or set with --lang), the platform's and the product's
// names, opening an address (web, mail, software centre, local page), and
// letter case under the current culture.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/DeviceLanguage.h"

namespace eng {

class Device {
 public:
  static DeviceLanguage Language();
  // A member name ("German") or a locale tag ("de", "pt-BR"); false (and a
  // warning) when it names no language. An empty name removes the override.
  static bool OverrideLanguage(std::string_view nameOrTag);
  // The system's preferred locales, most preferred first ("de_DE", "en").
  static const std::vector<std::string>& PreferredLocales();
  static void SetPreferredLocales(std::vector<std::string> locales);  // tests, platforms

  // The player asked to leave (a menu's QUIT): the frame loop ends after this frame.
  static void RequestQuit();
  static bool QuitRequested();
  static void ClearQuit();  // a new session starts clear

  // The window's full screen. The game asks (a settings screen); the window
  // backend does it at its next events and says what it has; the headless
  // backend takes the request as done.
  static void RequestFullscreen(bool on);
  static bool Fullscreen();
  static std::optional<bool> TakeFullscreenRequest();  // for a backend: the pending request
  static void SetFullscreenState(bool on);              // for a backend: what the window is

  static std::string PlatformName();           // "Linux", "Android", ...
  static const std::string& ProductName();     // "Nine Lives"

  // Opens a web page (http, https), the mail program (mailto), the software
  // centre's page of an application ("appstream:" and its id) or a page on
  // this machine ("file://" and the path of an existing .html file); any
  // other kind of address is refused with a warning. What no URL holds is
  // percent-encoded on the way (SafeAddress.h). The headless backend records
  // the address instead.
  static bool OpenUrl(const std::string& url);
  static bool Opens(const std::string& url);  // of a kind OpenUrl opens
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener);  // nullptr: record only
  static const std::vector<std::string>& OpenedUrls();

  // Puts a text on the system clipboard; false (and a warning) when the
  // system refuses it. The headless backend records the text instead.
  static bool SetClipboardText(const std::string& text);
  using ClipboardWriter = std::function<bool(const std::string& text)>;
  static void SetClipboardWriter(ClipboardWriter writer);  // nullptr: record only
  static const std::vector<std::string>& ClipboardTexts();

  // Hands a text to the system's share sheet (a phone's, a browser's); false
  // where there is none, and the caller shows its own way to share.
  static bool Share(const std::string& subject, const std::string& text);
  using Sharer = std::function<bool(const std::string& subject, const std::string& text)>;
  static void SetSharer(Sharer sharer);  // nullptr: no share sheet

  // The culture of letter case: the --lang override's, else the device's first locale.
  static std::string Culture();
  static std::string ToUpper(std::string_view text);
  static std::string ToLower(std::string_view text);
  static std::string ToTitle(std::string_view text);
  static std::string ToSentence(std::string_view text);
  // The same under a given culture, such as that of the language a text is in.
  static std::string ToUpper(std::string_view text, std::string_view culture);
  static std::string ToLower(std::string_view text, std::string_view culture);
  static std::string ToTitle(std::string_view text, std::string_view culture);
  static std::string ToSentence(std::string_view text, std::string_view culture);
  // The culture of a language ("tr", "zh_Hant"); "" (the root rules) for Unknown.
  static std::string CultureOf(DeviceLanguage language);
};

// One engine's device answers (see base/Service.h).
struct DeviceState {
  std::optional<std::vector<std::string>> locales;
  std::optional<DeviceLanguage> override;
  std::string overrideCulture;
  Device::UrlOpener opener;
  std::vector<std::string> opened;
  Device::ClipboardWriter clipboard;
  std::vector<std::string> copied;
  bool fullscreen = false;
  std::optional<bool> fullscreenRequest;
  Device::Sharer sharer;
};

}  // namespace eng
