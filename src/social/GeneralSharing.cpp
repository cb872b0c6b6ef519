#include "social/GeneralSharing.h"

#include "platform/base/Log.h"
#include "platform/bridges/JavaBridge.h"
#include "platform/scene/TypeRegistry.h"
#include "social/SharePanel.h"
#include "social/ShareSystem.h"
#include "social/SocialLinks.h"
#include "social/SocialSystem.h"

namespace OrvaneSocial {

void GeneralSharing::OnCreate() {
  if (ShareTextAndroid.empty()) ShareTextAndroid = SocialLinks::Get(SocialLinks::kShare);
}

void GeneralSharing::OnShareSimpleText() { StartSequence(ShareAndroidText()); }

eng::Sequence GeneralSharing::ShareAndroidText() {
  co_await eng::EndOfFrame();
  if (ShareTextAndroid.empty()) {
    eng::Log::Warning("share: no text to share (\"links\" \"shareLink\" is unset)", &Object());
    co_return;
  }
  if (eng::JavaBridge* java = eng::JavaBridge::Current()) {
    try {
      ShareSystem::StartChooser(*java, SharePanel::kChooserTitle, nullptr, ShareTextAndroid);
    } catch (const eng::JavaError& e) {
      eng::Log::Error(std::string("share: the share sheet could not open: ") + e.what(), &Object());
      throw;
    }
    co_return;
  }
  if (ShareSystem::ShareWithSheet("", ShareTextAndroid)) co_return;
  SocialSystem* social = SocialSystem::Instance().Get();
  if (!social) {
    eng::Log::Warning("share: no SocialSystem is live to show the share panel", &Object());
    co_return;
  }
  social->OpenSharePanel(SharePanel::kChooserTitle, "", ShareTextAndroid);
}

void GeneralSharing::Bind(eng::TypeBuilder<GeneralSharing>& type) {
  NL_FIELD(type, ShareTextAndroid);
  NL_OP(type, OnShareSimpleText);
}

}  // namespace OrvaneSocial
