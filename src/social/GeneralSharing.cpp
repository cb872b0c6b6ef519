#include "social/GeneralSharing.h"

#include "platform/base/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "social/SharePanel.h"
#include "social/SocialLinks.h"
#include "social/SocialSystem.h"

namespace OrvaneSocial {

void GeneralSharing::OnCreate() {
  if (ShareTextAndroid.empty()) ShareTextAndroid = SocialLinks::Get(SocialLinks::kShareText);
}

void GeneralSharing::OnShareSimpleText() { StartSequence(ShareAndroidText()); }

eng::Sequence GeneralSharing::ShareAndroidText() {
  co_await eng::EndOfFrame();
  SocialSystem* social = SocialSystem::Instance();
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
