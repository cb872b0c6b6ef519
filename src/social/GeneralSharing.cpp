/*
 * Sends one text by the first way that exists: the Java bridge's chooser, the device's share
 * sheet, then the live SocialSystem's panel. A Java error does not move on to the next way; it is
 * logged and thrown again out of the sequence.
 */
#include "social/GeneralSharing.h"

#include "platform/base/Log.h"
#include "platform/bridges/JavaBridge.h"
#include "platform/scene/TypeRegistry.h"
#include "social/SharePanel.h"
#include "social/ShareSystem.h"
#include "social/SocialSystem.h"

namespace OrvaneSocial {

void GeneralSharing::OnShareSimpleText() { StartSequence(ShareAndroidText()); }

eng::Sequence GeneralSharing::ShareAndroidText() {
  // Everything below runs after this wait, so the text and the SocialSystem are those of the
  // frame's end, not of the click.
  co_await eng::EndOfFrame();
  // Asked at the press: the store page is whole only from SocialSystem's first frame.
  const std::string text = ShareTextAndroid.empty() ? ShareSystem::GameLink() : ShareTextAndroid;
  if (text.empty()) {
    eng::Log::Warning("share: no text to share (ShareTextAndroid is empty and the game has no address to share)",
                      &Object());
    co_return;
  }
  if (eng::JavaBridge* java = eng::JavaBridge::Current()) {
    try {
      // The null subject leaves the subject extra out of the intent; the other two ways get an
      // empty one.
      ShareSystem::StartChooser(*java, SharePanel::kChooserTitle, nullptr, text);
    } catch (const eng::JavaError& e) {
      eng::Log::Error(std::string("share: the share sheet could not open: ") + e.what(), &Object());
      throw;
    }
    co_return;
  }
  if (ShareSystem::ShareWithSheet("", text)) co_return;
  SocialSystem* social = SocialSystem::Instance().Get();
  if (!social) {
    eng::Log::Warning("share: no SocialSystem is live to show the share panel", &Object());
    co_return;
  }
  social->OpenSharePanel(SharePanel::kChooserTitle, "", text);
}

void GeneralSharing::Bind(eng::TypeBuilder<GeneralSharing>& type) {
  NL_FIELD(type, ShareTextAndroid);
  NL_OP(type, OnShareSimpleText);
}

}  // namespace OrvaneSocial
