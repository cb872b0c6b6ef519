#pragma once
// The addresses of the build: the "links" section of assets/project.json,
// with built-in defaults for the names it leaves out. Web addresses must be
// http or https with a host; the support address must be one plain mailbox
// (it goes unescaped into a "mailto:" address, where "?", "&" or "#" would
// add mail fields). A bad value is named once per load with a warning, and
// every use of it is refused with a warning.
#include <string>
#include <string_view>

namespace OrvaneSocial {

class SocialLinks {
 public:
  static constexpr const char* kFile = "project.json";
  // The names of the section.
  static constexpr const char* kStorePrefix = "shareLinkAndroid";
  static constexpr const char* kPolicy = "policyLink";
  static constexpr const char* kPrivacyDocument = "privacyDocument";
  static constexpr const char* kEmail = "Email";
  static constexpr const char* kShareText = "ShareTextAndroid";

  // The value of a name (the default where the section leaves it out); the
  // section is checked on the first call after each load.
  static std::string Get(std::string_view name);

  static bool IsWebAddress(std::string_view text);
  static bool IsMailAddress(std::string_view text);
  // An application id: letters, digits, "_" and "." only.
  static bool IsPackageName(std::string_view text);

  // Opens a web or mail address through the device, with a "url" trace
  // record: opened, refused (bad form, with a warning naming what) or failed.
  static bool Open(const std::string& url, std::string_view what);

  // Warns about every bad value of the current section; gives the count.
  static int Check();
};

}  // namespace OrvaneSocial
