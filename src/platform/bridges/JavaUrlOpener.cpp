/*
 * Turns an address into an Android intent and starts it from the host activity. The address is
 * cleaned first, its scheme picks the action, and a JavaError at any step ends the attempt with a
 * warning and false.
 */
#include "platform/bridges/JavaUrlOpener.h"

#include <cctype>

#include "platform/base/Log.h"
#include "platform/bridges/JavaBridge.h"
#include "platform/device/SafeAddress.h"

namespace eng {

namespace {
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kUri = "android.net.Uri";

// Compares without regard to case, as URL schemes do, so "MailTo:" counts as mail too.
bool IsMail(const std::string& url) {
  static const std::string prefix = "mailto:";
  if (url.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool OpenUrlWithJava(JavaBridge& bridge, const std::string& address) {
  // The intent is built from the string: it holds only what a URL may.
  const std::string url = SafeAddress(address);
  try {
    JavaValue action = bridge.GetStatic(kIntent, IsMail(url) ? "ACTION_SENDTO" : "ACTION_VIEW", "Ljava/lang/String;");
    JavaValue uri = bridge.CallStatic(kUri, "parse", "(Ljava/lang/String;)Landroid/net/Uri;", {url});
    JavaObject intent = bridge.New(kIntent, "(Ljava/lang/String;Landroid/net/Uri;)V", {action, uri});
    bridge.Call(bridge.Activity(), "startActivity", "(Landroid/content/Intent;)V", {intent});
    // True means that startActivity threw nothing; it doesn't tell whether the user went through
    // with it.
    return true;
  } catch (const JavaError& e) {
    Log::Warning("device: the phone could not open '" + url + "': " + e.what());
    return false;
  }
}

}  // namespace eng
