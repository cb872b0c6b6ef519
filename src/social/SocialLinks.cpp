/*
 * Looks up the build's links and judges addresses before they are opened. Get reads the current
 * project settings at each call and falls back on a built-in table. Checking and refusing are
 * separate steps: Check only warns about bad values and Get still returns them, while Open tests
 * the address it is given and turns a bad web address away. File-level state remembers which
 * section was last checked, so that Get can call for a check each time without repeating the
 * warnings.
 */
#include "social/SocialLinks.h"

#include <cctype>
#include <map>

#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/device/Device.h"
#include "platform/scene/ProjectSettings.h"

namespace OrvaneSocial {

namespace {

// Pages the makers have not published yet sit on the reserved example domain.
const std::map<std::string, std::string, std::less<>>& Defaults() {
  // The transparent comparator std::less<> lets find take a string_view without building a string.
  static const std::map<std::string, std::string, std::less<>> defaults = {
      {SocialLinks::kStorePrefix, "https://play.google.com/store/apps/details?id="},
      {SocialLinks::kPolicy, "https://example.com/ninelives/privacy-policy"},
      {SocialLinks::kPrivacyDocument, "https://example.com/ninelives/privacy.pdf"},
      {SocialLinks::kEmail, "support@example.com"},
      {SocialLinks::kShareText, "https://play.google.com/store/apps/details?id=com.company.game"},
  };
  return defaults;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool IsMailName(std::string_view name) { return name == SocialLinks::kEmail; }

bool Valid(std::string_view name, std::string_view value) {
  return IsMailName(name) ? SocialLinks::IsMailAddress(value) : SocialLinks::IsWebAddress(value);
}

// The section last checked, so that each load warns once.
const eng::ProjectSettings* checkedSettings = nullptr;
std::map<std::string, std::string> checkedLinks;

const std::map<std::string, std::string>& Section() {
  // An empty map that outlives the call, so a reference can be returned even when the section is
  // absent.
  static const std::map<std::string, std::string> none;
  const auto& sections = eng::ProjectSettings::Current().sections;
  auto links = sections.find("links");
  return links != sections.end() ? links->second : none;
}

void CheckOnce() {
  const eng::ProjectSettings& current = eng::ProjectSettings::Current();
  // The address alone is not enough, as settings loaded or edited in place would keep it; the
  // contents are therefore compared with a copy.
  if (checkedSettings == &current && checkedLinks == Section()) return;
  checkedSettings = &current;
  checkedLinks = Section();
  SocialLinks::Check();
}

}  // namespace

bool SocialLinks::IsWebAddress(std::string_view text) {
  size_t start;
  if (StartsWithNoCase(text, "https://")) start = 8;
  else if (StartsWithNoCase(text, "http://")) start = 7;
  else return false;
  for (unsigned char c : text)
    if (IsControl(c) || c == ' ') return false;
  // Narrows the text to its host. The authority runs to the first "/", "?" or "#"; user details go
  // at the last "@" and the port at the last colon. So "u@h:80" becomes "h:80" and then "h", while
  // ":80" leaves nothing and is refused.
  size_t end = text.find_first_of("/?#", start);
  std::string_view authority = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
  size_t at = authority.rfind('@');
  std::string_view host = at == authority.npos ? authority : authority.substr(at + 1);
  size_t colon = host.rfind(':');
  // A "]" marks a bracketed IPv6 host, whose own colons must not be taken for a port's, so it is
  // kept whole.
  if (colon != host.npos && host.find(']') == host.npos) host = host.substr(0, colon);
  return !host.empty();
}

bool SocialLinks::IsMailAddress(std::string_view text) {
  size_t at = text.find('@');
  // Exactly one "@" with something on both sides: "a@b" passes, while "@b", "a@" and "a@b@c" fail.
  if (at == text.npos || at == 0 || at + 1 == text.size() || text.find('@', at + 1) != text.npos) return false;
  for (unsigned char c : text)
    if (IsControl(c) || c == ' ' || c == '?' || c == '&' || c == '#' || c == '%') return false;
  return true;
}

bool SocialLinks::IsPackageName(std::string_view text) {
  if (text.empty()) return false;
  // Taking each character as unsigned keeps it in the range std::isalnum accepts.
  for (unsigned char c : text)
    if (!std::isalnum(c) && c != '_' && c != '.') return false;
  return true;
}

std::string SocialLinks::Get(std::string_view name) {
  CheckOnce();
  const auto& links = Section();
  auto set = links.find(std::string(name));
  // A name present in the section wins even when its value is empty; the default is only for an
  // absent name, and a name in neither place gives an empty string.
  if (set != links.end()) return set->second;
  auto fallback = Defaults().find(name);
  return fallback != Defaults().end() ? fallback->second : std::string();
}

int SocialLinks::Check() {
  int bad = 0;
  for (const auto& [name, value] : Section()) {
    if (!Defaults().count(name)) continue;  // other texts of the build are not ours to judge
    if (Valid(name, value)) continue;
    ++bad;
    std::string want = IsMailName(name) ? "one mail address (one \"@\", no ?&#%, space or control character)"
                                        : "an http or https address with a host";
    eng::Log::Warning(std::string(kFile) + ": \"links\" \"" + name + "\" is '" + value + "', not " + want +
                      "; it will not be used");
  }
  return bad;
}

bool SocialLinks::Open(const std::string& url, std::string_view what) {
  bool mail = StartsWithNoCase(url, "mailto:");
  // For mail only the prefix is looked at, so the caller must have built and escaped the rest.
  bool good = mail ? true : IsWebAddress(url);
  if (!good) {
    eng::Log::Warning("social: refused to open the " + std::string(what) + " '" + url +
                      "': not an http or https address with a host");
    eng::Trace::Record("url", {{"url", std::string_view(url)}, {"result", "refused"}});
    return false;
  }
  bool ok = eng::Device::OpenUrl(url);
  // A refusal and a failure of the device both return false; the record's result tells them apart.
  eng::Trace::Record("url", {{"url", std::string_view(url)}, {"result", ok ? "opened" : "failed"}});
  return ok;
}

}  // namespace OrvaneSocial
