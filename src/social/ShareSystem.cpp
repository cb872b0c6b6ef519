/*
 * Picks what sharing the game sends and the way it goes out. ShareGame joins the product's name
 * with GameLink and passes both to ShareAndroid, which tries the Java bridge, then the device's
 * sheet, then the SocialSystem's panel. The static methods need no component, so GeneralSharing
 * and LinkButton use them directly.
 */
#include "social/ShareSystem.h"

#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/bridges/JavaBridge.h"
#include "platform/device/Device.h"
#include "platform/scene/TypeRegistry.h"
#include "social/SharePanel.h"
#include "social/SocialLinks.h"
#include "social/SocialSystem.h"

namespace OrvaneSocial {

void ShareSystem::ShareGame() {
  SocialSystem* social = SocialSystem::Instance().Get();
  if (!social) {
    eng::Log::Warning("share: no SocialSystem is live, so nothing is shared", &Object());
    return;
  }
  const std::string link = GameLink();
  if (link.empty()) {
    eng::Log::Warning("share: no share link is set (\"links\" \"shareLink\"), so there is nothing to share", &Object());
    return;
  }
  ShareText(eng::Device::ProductName(), link);
}

// Decides by the store prefix alone: a web address counts, while the software centre's
// "appstream:" does not.
bool ShareSystem::SharesStorePage() { return SocialLinks::IsWebAddress(SocialLinks::Get(SocialLinks::kStorePrefix)); }

// Asks only the build's links and no SocialSystem, so the answer does not depend on which object
// starts first.
bool ShareSystem::CanShareGame() { return SharesStorePage() || SocialLinks::IsSet(SocialLinks::kShare); }

std::string ShareSystem::GameLink() {
  if (!SharesStorePage()) return SocialLinks::Get(SocialLinks::kShare);
  SocialSystem* social = SocialSystem::Instance().Get();
  // No fallback to the homepage here: with a web store prefix and no live SocialSystem the result
  // is empty, and callers treat that as nothing to share.
  return social ? social->GetShareLink() : std::string();
}

void ShareSystem::ShareText(const std::string& subject, const std::string& body) { ShareAndroid(subject, body); }

// A bridge error (no share target, no activity) goes to the log and on to the caller.
void ShareSystem::ShareAndroid(const std::string& subject, const std::string& body) {
  if (eng::JavaBridge* java = eng::JavaBridge::Current()) {
    try {
      // The subject serves twice, as the chooser's title and as the subject extra.
      StartChooser(*java, subject, &subject, body);
    } catch (const eng::JavaError& e) {
      eng::Log::Error(std::string("share: the share sheet could not open: ") + e.what(), &Object());
      throw;
    }
    return;
  }
  if (ShareWithSheet(subject, body)) return;
  SocialSystem* social = SocialSystem::Instance().Get();
  if (!social) {
    eng::Log::Warning("share: no SocialSystem is live to show the share panel", &Object());
    return;
  }
  social->OpenSharePanel(subject, subject, body);
}

bool ShareSystem::ShareWithSheet(const std::string& subject, const std::string& body) {
  // False means that nothing was sent or recorded, so the caller goes on to its next way.
  if (!eng::Device::Share(subject, body)) return false;
  eng::Trace::Record("share", {{"via", "sheet"}, {"subject", std::string_view(subject)}, {"text", std::string_view(body)}});
  return true;
}

void ShareSystem::StartChooser(eng::JavaBridge& java, const std::string& title, const std::string* subject,
                               const std::string& body) {
  const std::string intentClass = "android.content.Intent";
  // The bridge takes JNI signatures, put together from these pieces: "(" + text + returnsIntent
  // gives "(Ljava/lang/String;)Landroid/content/Intent;", one string in and an Intent out. The
  // return type is part of the signature, so it has to be named even where the result is dropped.
  const std::string text = "Ljava/lang/String;";
  const std::string returnsIntent = ")Landroid/content/Intent;";
  eng::JavaObject intent = java.New(intentClass, "()V");
  java.Call(intent, "setAction", "(" + text + returnsIntent, {java.GetStatic(intentClass, "ACTION_SEND", text)});
  java.Call(intent, "setType", "(" + text + returnsIntent, {std::string("text/plain")});
  if (subject)
    java.Call(intent, "putExtra", "(" + text + text + returnsIntent,
              {java.GetStatic(intentClass, "EXTRA_SUBJECT", text), *subject});
  // Two text pieces in the signature choose the putExtra overload that takes a string key and a
  // string value.
  java.Call(intent, "putExtra", "(" + text + text + returnsIntent, {java.GetStatic(intentClass, "EXTRA_TEXT", text), body});
  eng::JavaObject activity = java.Activity();
  // createChooser is static and wraps the send intent in a new one; that wrapper, not the intent
  // itself, is what the activity starts.
  eng::JavaValue chooser = java.CallStatic(intentClass, "createChooser",
                                           "(Landroid/content/Intent;Ljava/lang/CharSequence;" + returnsIntent,
                                           {intent, title});
  java.Call(activity, "startActivity", "(Landroid/content/Intent;)V", {chooser});
  // Recorded last, so a Java error on the way leaves no entry of a share that did not start.
  eng::Trace::Record("share", {{"via", "intent"}, {"subject", std::string_view(subject ? *subject : std::string())},
                               {"text", std::string_view(body)}});
}

void ShareSystem::Bind(eng::TypeBuilder<ShareSystem>& type) { NL_OP(type, ShareGame); }

}  // namespace OrvaneSocial
