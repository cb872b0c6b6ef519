/*
 * Forwards the bound click to the live consent panel, which is looked up anew at each click, so
 * the button keeps no reference that could go stale.
 */
#include "social/GDPRButton.h"

#include "platform/base/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "social/GDPRConsentPanel.h"

namespace GDPR {

void GDPRButton::OpenGDPR() {
  GDPRConsentPanel* panel = GDPRConsentPanel::Instance().Get();
  if (!panel) {
    eng::Log::Warning("consent: no consent panel is live, so the privacy pop-up cannot open", &Object());
    return;
  }
  panel->OpenPopUp();
}

void GDPRButton::Bind(eng::TypeBuilder<GDPRButton>& type) { NL_OP(type, OpenGDPR); }

}  // namespace GDPR
