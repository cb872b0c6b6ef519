#include "social/ShareSystem.h"

#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/TypeRegistry.h"
#include "social/SharePanel.h"
#include "social/SocialSystem.h"

namespace OrvaneSocial {

void ShareSystem::ShareGame() {
  SocialSystem* social = SocialSystem::Instance();
  if (!social) {
    eng::Log::Warning("share: no SocialSystem is live, so there is no store address to share", &Object());
    return;
  }
  ShareText(eng::Device::ProductName(), social->GetShareLink());
}

void ShareSystem::ShareText(const std::string& subject, const std::string& body) { ShareAndroid(subject, body); }

void ShareSystem::ShareAndroid(const std::string& subject, const std::string& body) {
  SocialSystem* social = SocialSystem::Instance();
  if (!social) {
    eng::Log::Warning("share: no SocialSystem is live to show the share panel", &Object());
    return;
  }
  social->OpenSharePanel(subject, subject, body);
}

void ShareSystem::Bind(eng::TypeBuilder<ShareSystem>& type) { NL_OP(type, ShareGame); }

}  // namespace OrvaneSocial
