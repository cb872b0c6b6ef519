/*
 * Turns a link's name into an address to open, or into an empty string when the value is unset or
 * does not pass. Get first lets CheckOnce warn about bad values, then takes the platform's value
 * from Raw, tests it with Valid and turns a shipped page into a file address. Open tests its
 * address again, because callers also pass texts that never went through Get, such as the share
 * panel's mail address. The platform override and the copy of the last checked section are shared
 * by all callers.
 */
#include "social/SocialLinks.h"

#include <cctype>
#include <filesystem>
#include <map>

#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/device/Device.h"
#include "platform/scene/ProjectSettings.h"

namespace OrvaneSocial {

namespace {

// Check judges only these names. A link name left out here is still tested by Get, but a bad value
// would then be dropped without a warning.
constexpr std::string_view kNames[] = {SocialLinks::kPolicy, SocialLinks::kPrivacyDocument, SocialLinks::kEmail,
                                       SocialLinks::kStorePrefix, SocialLinks::kShare};
constexpr std::string_view kPlatforms[] = {"desktop", "web", "phone"};

// Empty means no override, so SetPlatform with an empty text goes back to the device's own
// platform.
std::string platformOverride;

// Bytes from 0x80 up are not control characters here, so UTF-8 letters pass.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Only the text is lowered, so the prefix has to be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool IsMailName(std::string_view name) { return name == SocialLinks::kEmail; }
bool IsPrefixName(std::string_view name) { return name == SocialLinks::kStorePrefix; }

// A prefix the application id completes: a web address, or the software centre's scheme.
bool IsStorePrefix(std::string_view value) {
  constexpr std::string_view kSoftwareCentre = "appstream:";
  // The equal size lets only the bare scheme through: "appstream:" passes, while "appstream:" with
  // an id behind it does not, as the id is still to be added.
  return SocialLinks::IsWebAddress(value) ||
         (value.size() == kSoftwareCentre.size() && StartsWithNoCase(value, kSoftwareCentre));
}

bool IsOurName(std::string_view name) {
  for (std::string_view known : kNames)
    if (name == known) return true;
  return false;
}

// The name a key gives a value to: "web.policyLink" gives "policyLink" (on the web).
std::string_view NameOf(std::string_view key) {
  // The size test asks for at least one character after the dot: "web.policyLink" gives
  // "policyLink", but "web." is returned whole.
  for (std::string_view platform : kPlatforms)
    if (key.size() > platform.size() + 1 && key.substr(0, platform.size()) == platform && key[platform.size()] == '.')
      return key.substr(platform.size() + 1);
  return key;
}

// A path inside the assets, without a scheme, that goes nowhere above them.
bool IsShippedPage(std::string_view text) {
  // Refusing every colon keeps out schemes and drive letters alike.
  if (text.empty() || text.front() == '/' || text.find(':') != text.npos || text.find('\\') != text.npos) return false;
  if (!text.ends_with(".html")) return false;
  const std::filesystem::path path{std::string(text)};
  // Whole path parts are compared: "a/../b.html" is refused, while "a..b.html" is a plain file
  // name and passes.
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

// The file: address of a page the game ships, or "" when its file is missing.
std::string LocalAddress(std::string_view page) {
  std::error_code ec;
  // A file address needs a full path, and the assets' root may be relative. The error code form
  // reports a failure as an empty result instead of throwing.
  const std::filesystem::path file = std::filesystem::absolute(eng::Assets::Root() + "/" + std::string(page), ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) return {};
  return "file://" + file.lexically_normal().string();
}

// The order matters: mail and prefix names have their own rules and never reach the general ones
// below.
bool Valid(std::string_view name, std::string_view value) {
  if (value.empty()) return true;  // unset
  if (IsMailName(name)) return SocialLinks::IsMailAddress(value);
  if (IsPrefixName(name)) return IsStorePrefix(value);
  if (SocialLinks::IsWebAddress(value)) return true;
  // A software centre page counts only where the device says it can open it.
  if (StartsWithNoCase(value, "appstream:")) return eng::Device::Opens(std::string(value));
  return IsShippedPage(value) && !LocalAddress(value).empty();
}

// The section last checked, so that each load warns once.
const eng::ProjectSettings* checkedSettings = nullptr;
std::map<std::string, std::string> checkedLinks;

const std::map<std::string, std::string>& Section() {
  // Static, because the function returns a reference that has to outlive the call.
  static const std::map<std::string, std::string> none;
  const auto& sections = eng::ProjectSettings::Current().sections;
  auto links = sections.find("links");
  return links != sections.end() ? links->second : none;
}

void CheckOnce() {
  const eng::ProjectSettings& current = eng::ProjectSettings::Current();
  // The content is compared as well as the address, so a section changed in place is checked
  // again.
  if (checkedSettings == &current && checkedLinks == Section()) return;
  checkedSettings = &current;
  checkedLinks = Section();
  SocialLinks::Check();
}

// The value for this platform: its own key, else the bare name, else unset.
std::string Raw(std::string_view name) {
  const auto& links = Section();
  auto own = links.find(SocialLinks::Platform() + "." + std::string(name));
  // A platform's own key wins even when its value is empty, so an empty "web.shareLink" unsets the
  // link on the web although a bare "shareLink" is filled.
  if (own != links.end()) return own->second;
  auto bare = links.find(std::string(name));
  return bare != links.end() ? bare->second : std::string();
}

}  // namespace

std::string SocialLinks::Platform() {
  if (!platformOverride.empty()) return platformOverride;
  const std::string device = eng::Device::PlatformName();
  if (device == "Android" || device == "iOS") return "phone";
  if (device == "Emscripten") return "web";
  return "desktop";
}

void SocialLinks::SetPlatform(std::string_view platform) { platformOverride = platform; }

bool SocialLinks::IsWebAddress(std::string_view text) {
  size_t start;
  // The start is the length of the scheme with its slashes, 8 or 7, where the host part begins.
  if (StartsWithNoCase(text, "https://")) start = 8;
  else if (StartsWithNoCase(text, "http://")) start = 7;
  else return false;
  for (unsigned char c : text)
    if (IsControl(c) || c == ' ') return false;
  size_t end = text.find_first_of("/?#", start);
  // The host part ends at the first "/", "?" or "#". From "user@host:8080" the text up to the last
  // "@" goes, then the port, which leaves "host"; ":80" leaves nothing and is refused.
  std::string_view authority = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
  size_t at = authority.rfind('@');
  std::string_view host = at == authority.npos ? authority : authority.substr(at + 1);
  size_t colon = host.rfind(':');
  // A bracketed IPv6 host such as "[::1]" has colons of its own, so with a "]" present nothing is
  // cut off.
  if (colon != host.npos && host.find(']') == host.npos) host = host.substr(0, colon);
  return !host.empty();
}

bool SocialLinks::IsMailAddress(std::string_view text) {
  size_t at = text.find('@');
  // Asks for exactly one "@" with text on both sides: "a@b" passes, "@b", "a@" and "a@b@c" do not.
  if (at == text.npos || at == 0 || at + 1 == text.size() || text.find('@', at + 1) != text.npos) return false;
  // These marks would add fields to a mailto address or be read as escapes in it.
  for (unsigned char c : text)
    if (IsControl(c) || c == ' ' || c == '?' || c == '&' || c == '#' || c == '%') return false;
  return true;
}

bool SocialLinks::IsPackageName(std::string_view text) {
  if (text.empty()) return false;
  // The unsigned type matters: std::isalnum is undefined for the negative values a plain char may
  // hold.
  for (unsigned char c : text)
    if (!std::isalnum(c) && c != '_' && c != '.') return false;
  return true;
}

std::string SocialLinks::Get(std::string_view name) {
  CheckOnce();
  const std::string value = Raw(name);
  // Unset and unusable values look the same to the caller; the difference is only in the log.
  if (!Valid(name, value)) return {};
  return IsShippedPage(value) ? LocalAddress(value) : value;
}

int SocialLinks::Check() {
  int bad = 0;
  // Goes through the keys of every platform, not just the current one, so a bad "phone." value is
  // already reported on the desktop.
  for (const auto& [key, value] : Section()) {
    const std::string_view name = NameOf(key);
    if (!IsOurName(name)) continue;  // other texts of the build are not ours to judge
    if (Valid(name, value)) continue;
    ++bad;
    std::string want = IsMailName(name)     ? "one mail address (one \"@\", no ?&#%, space or control character)"
                       : IsPrefixName(name) ? "an http or https address with a host, or \"appstream:\""
                                            : "an http or https address with a host, \"appstream:\" and an "
                                              "application id, or an .html page of the assets (" +
                                                  eng::Assets::Root() + ")";
    eng::Log::Warning(std::string(kFile) + ": \"links\" \"" + key + "\" is '" + value + "', not " + want +
                      "; it will not be used and its button hides");
  }
  // The number of bad values, 0 when the section is missing or all its known links pass.
  return bad;
}

bool SocialLinks::Open(const std::string& url, std::string_view what) {
  const bool web = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
  // Web addresses have to pass the host test; for other schemes the device decides.
  if (web ? !IsWebAddress(url) : !eng::Device::Opens(url)) {
    eng::Log::Warning("social: refused to open the " + std::string(what) + " '" + url +
                      "': not an http or https address with a host, a mail address, a software centre page or a "
                      "local page");
    eng::Trace::Record("url", {{"url", std::string_view(url)}, {"result", "refused"}});
    return false;
  }
  // False can mean refused above or failed here; the trace tells the two apart.
  bool ok = eng::Device::OpenUrl(url);
  eng::Trace::Record("url", {{"url", std::string_view(url)}, {"result", ok ? "opened" : "failed"}});
  return ok;
}

}  // namespace OrvaneSocial
