/*
 * Enters eleven consent, rating and sharing components in the shared type registry, pairing each
 * class with a name and with the static Bind that lists its fields and operations.
 */
#include "social/SocialTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "social/GDPRButton.h"
#include "social/GDPRConsentPanel.h"
#include "social/GeneralSharing.h"
#include "social/LinkButton.h"
#include "social/ModalPanel.h"
#include "social/PrivacyOpen.h"
#include "social/RateButtonWrapper.h"
#include "social/SharePanel.h"
#include "social/ShareSystem.h"
#include "social/SocialSystem.h"
#include "social/StarScript.h"

namespace game {

// Each name is the class name without its namespace, so classes from GDPR, Orvane_Rate and
// OrvaneSocial share one flat set of names and a new one must not repeat a name used here. Bind is
// passed as a function pointer, so a new component needs a static Bind like SocialSystem's.
void RegisterSocialTypes() {
  auto& types = eng::TypeRegistry::Get();
  types.Add<GDPR::GDPRConsentPanel>("GDPRConsentPanel", &GDPR::GDPRConsentPanel::Bind);
  types.Add<GDPR::GDPRButton>("GDPRButton", &GDPR::GDPRButton::Bind);
  types.Add<GDPR::PrivacyOpen>("PrivacyOpen", &GDPR::PrivacyOpen::Bind);
  types.Add<OrvaneSocial::SocialSystem>("SocialSystem", &OrvaneSocial::SocialSystem::Bind);
  types.Add<Orvane_Rate::RateButtonWrapper>("RateButtonWrapper", &Orvane_Rate::RateButtonWrapper::Bind);
  types.Add<Orvane_Rate::StarScript>("StarScript", &Orvane_Rate::StarScript::Bind);
  types.Add<OrvaneSocial::ShareSystem>("ShareSystem", &OrvaneSocial::ShareSystem::Bind);
  types.Add<OrvaneSocial::GeneralSharing>("GeneralSharing", &OrvaneSocial::GeneralSharing::Bind);
  types.Add<OrvaneSocial::SharePanel>("SharePanel", &OrvaneSocial::SharePanel::Bind);
  types.Add<OrvaneSocial::LinkButton>("LinkButton", &OrvaneSocial::LinkButton::Bind);
  types.Add<OrvaneSocial::ModalPanel>("ModalPanel", &OrvaneSocial::ModalPanel::Bind);
}

}  // namespace game
