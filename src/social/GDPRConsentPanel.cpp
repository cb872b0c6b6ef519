/*
 * Carries a consent answer, given by a bound call or read back from the settings, to the
 * subscribers and to the objects that wait for it. Both ways run through ChangeConsent, which
 * stores the answer first, then calls the subscribers and last activates the objects. It leaves
 * the pop-up alone: ClosePopUp is a separate call.
 */
#include "social/GDPRConsentPanel.h"

#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/storage/Settings.h"
#include "platform/ui/TextLabel.h"
#include "social/SocialLinks.h"

namespace GDPR {

using OrvaneSocial::SocialLinks;

void GDPRConsentPanel::OnCreate() {
  Singleton::OnCreate();
  // Instance() names the first copy, so a duplicate stops here and in OnStart, before it touches
  // settings, labels or pop-ups.
  if (Instance() != this) return;
  // An address set in the scene wins over the build's link.
  if (policyLink.empty()) policyLink = SocialLinks::Get(SocialLinks::kPolicy);
}

void GDPRConsentPanel::OnStart() {
  if (Instance() != this) return;
  // A square screen takes the portrait pop-up.
  popUp = eng::Screen::Width() > eng::Screen::Height() ? popUpLandscape : popUpPortrait;
  ChangeItemsState(false);
  for (const auto& label : policyDisplay)
    if (label) label->SetText(policyLink);
  // Read before the test below, so AsInt and AsBool already answer while the pop-up waits; with
  // nothing stored the answer is false.
  personalized = eng::Settings::GetInt(prefStorageKey, 0) == 1;
  // A missing key reads as 1 and opens the pop-up; ChangeConsent writes 0, so later starts pass on
  // to the stored answer.
  if (eng::Settings::GetInt(prefFirstTimeKey, 1) == 1) {
    OpenPopUp();
    return;
  }
  ChangeConsent(personalized);
}

void GDPRConsentPanel::ChangeConsent(bool value) {
  personalized = value;
  eng::Settings::SetInt(prefFirstTimeKey, 0);
  eng::Settings::SetInt(prefStorageKey, value ? 1 : 0);
  eng::Settings::Save();
  eng::Trace::Record("consent", {{"personalized", personalized}});
  auto subscribers = OnConsentChange;  // a callback may unsubscribe
  // The loop runs over the copy, so a callback removed during this round is still called in it,
  // and one added waits for the next.
  for (auto& [token, callback] : subscribers) callback();
  ChangeItemsState(true);
}

void GDPRConsentPanel::OpenPopUp() {
  if (eng::SceneObject* shown = popUp.Get()) {
    shown->SetActive(true);
    eng::Log::Info("consent: the privacy pop-up is shown (" + shown->Name() + ")");
  } else eng::Log::Warning("consent: the panel has no pop-up to show", &Object());
}

void GDPRConsentPanel::ClosePopUp() {
  if (eng::SceneObject* shown = popUp.Get()) {
    shown->SetActive(false);
    return;
  }
  for (eng::ObjectRef* both : {&popUpLandscape, &popUpPortrait})
    if (eng::SceneObject* o = both->Get()) o->SetActive(false);
}

void GDPRConsentPanel::OpenPrivacyPolicy() { SocialLinks::Open(policyLink, "privacy policy"); }

// Entries gone with an unloaded scene are skipped; the rest act.
void GDPRConsentPanel::ChangeItemsState(bool state) {
  for (const eng::ObjectRef& item : enableAfterConsent)
    if (eng::SceneObject* o = item.Get()) o->SetActive(state);
}

int GDPRConsentPanel::SubscribeOnConsentChange(std::function<void()> callback) {
  // The entry and the caller get the same number, counted up from 1, so 0 is free to mean no
  // subscription.
  OnConsentChange.emplace_back(nextToken, std::move(callback));
  return nextToken++;
}

void GDPRConsentPanel::UnsubscribeOnConsentChange(int token) {
  std::erase_if(OnConsentChange, [token](const auto& entry) { return entry.first == token; });
}

void GDPRConsentPanel::Bind(eng::TypeBuilder<GDPRConsentPanel>& type) {
  NL_FIELD(type, popUpLandscape);
  NL_FIELD(type, popUpPortrait);
  NL_FIELD(type, policyDisplay);
  NL_FIELD(type, enableAfterConsent);
  NL_FIELD(type, policyLink);
  NL_OP(type, ChangeConsent);
  NL_OP(type, OpenPopUp);
  NL_OP(type, ClosePopUp);
  NL_OP(type, OpenPrivacyPolicy);
}

}  // namespace GDPR
