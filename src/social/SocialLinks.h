#pragma once
// The addresses of the build: the "links" section of assets/project.json. A
// name may be given for one platform ("web.policyLink", "phone.storePrefix";
// the desktop takes the bare name), which wins over the bare name there. A
// name set nowhere, or set to "", is unset: its button hides. A value is
//   - a web address (http or https with a host),
//   - "appstream:" and an application id (the software centre's page),
//   - a page the game ships, as a path in its assets ("docs/privacy.html"),
//     opened from its local file ("file://" and where the assets are), or
//   - for the support address, one plain mailbox (it goes unescaped into a
//     "mailto:" address, where "?", "&" or "#" would add mail fields), and
//   - for the store prefix, a web address or "appstream:", to which the
//     game's application id is appended (SocialSystem).
// A bad value is named once per load with a warning, and counts as unset.
#include <string>
#include <string_view>

namespace OrvaneSocial {

class SocialLinks {
 public:
  static constexpr const char* kFile = "project.json";
  // The names of the section.
  static constexpr const char* kPolicy = "policyLink";             // the privacy policy
  static constexpr const char* kPrivacyDocument = "privacyDocument";  // the privacy button's page
  static constexpr const char* kEmail = "Email";                   // feedback mail to the makers
  static constexpr const char* kStorePrefix = "storePrefix";       // the store's page, less the application id
  static constexpr const char* kShare = "shareLink";               // the game's homepage

  // The platform whose names are read first: "desktop", "web" or "phone"
  // (the device's unless set; "" gives the device's back).
  static std::string Platform();
  static void SetPlatform(std::string_view platform);

  // The address of a name as it opens (a shipped page as its file: address),
  // or "" while it is unset or bad; the section is checked on the first call
  // after each load.
  static std::string Get(std::string_view name);
  static bool IsSet(std::string_view name) { return !Get(name).empty(); }

  static bool IsWebAddress(std::string_view text);
  static bool IsMailAddress(std::string_view text);
  // An application id: letters, digits, "_" and "." only.
  static bool IsPackageName(std::string_view text);

  // Opens an address through the device, with a "url" trace record: opened,
  // refused (not of a kind the device opens, or a web address without a
  // host, with a warning naming what) or failed.
  static bool Open(const std::string& url, std::string_view what);

  // Warns about every bad value of the current section; gives the count.
  static int Check();
};

}  // namespace OrvaneSocial
