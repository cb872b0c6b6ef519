/*
 * Adds a click listener on start that hands the click to the live SocialSystem. The listener
 * captures nothing and looks the system up at each click; with none live, the click does nothing.
 */
#include "social/RateButtonWrapper.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiButton.h"
#include "social/SocialSystem.h"

namespace Orvane_Rate {

void RateButtonWrapper::OnStart() {
  btn = Get<eng::UiButton>();
  if (!btn) {
    eng::Log::Warning("rate: RateButtonWrapper has no button on its object", &Object());
    return;
  }
  btn->AddClickListener([] {
    if (OrvaneSocial::SocialSystem* social = OrvaneSocial::SocialSystem::Instance().Get()) social->PositiveFeedback();
  });
}

void RateButtonWrapper::Bind(eng::TypeBuilder<RateButtonWrapper>&) {}

}  // namespace Orvane_Rate
