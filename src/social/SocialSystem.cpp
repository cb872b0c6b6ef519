/*
 * Builds the store address in two steps, the prefix in OnCreate and the application id in OnStart,
 * then takes a rating from prompt to answer. RatePopUp opens the panel while no answer is stored;
 * each of the three feedback methods stores one, goes on to the store page or a mail, and closes
 * the panel. rateInProgress rises on opening and drops one scaled second after closing, through a
 * sequence whose id is kept so that reopening can cancel it.
 */
#include "social/SocialSystem.h"

#include "platform/base/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/storage/Settings.h"
#include "platform/time/Sequence.h"
#include "platform/ui/FocusGroup.h"
#include "social/SharePanel.h"
#include "social/SocialLinks.h"

namespace OrvaneSocial {

namespace {

// The reserved signs of a mail field, besides controls and non-ASCII bytes.
constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

// Writes through a reference to the component's own flag, so it must not run on after the
// component is gone.
eng::Sequence ClearRateInProgress(bool& rateInProgress) {
  co_await eng::Wait(1.0);  // scaled: a pause holds it
  rateInProgress = false;
}

}  // namespace

void SocialSystem::OnCreate() {
  Singleton::OnCreate();
  if (Instance() != this) return;
  shareLinkAndroid = SocialLinks::Get(SocialLinks::kStorePrefix);
  // An address set on the component wins; the build's only fills a gap.
  if (Email.empty()) Email = SocialLinks::Get(SocialLinks::kEmail);
}

void SocialSystem::OnStart() {
  if (Instance() != this) return;
  // An id with "&" or "#" would change what the store address asks for.
  if (!SocialLinks::IsPackageName(AndroidPackageName)) {
    eng::Log::Warning("social: AndroidPackageName '" + AndroidPackageName +
                          "' is not an application id (letters, digits, '_' and '.'); the store address stays '" +
                          shareLinkAndroid + "'",
                      &Object());
    return;
  }
  // Appends in place, so a second pass would add the id twice. An empty prefix stays empty, which
  // RatePopUp takes as no store.
  if (!shareLinkAndroid.empty()) shareLinkAndroid += AndroidPackageName;
}

// The panel opens on its own here: a press meant for the game must not answer it.
void SocialSystem::RatePopUp() {
  if (shareLinkAndroid.empty()) return;  // no store to rate the game in
  // A key never written reads as 0. Closing the panel without an answer writes nothing, so the
  // next call asks again.
  if (eng::Settings::GetInt(kRatedKey, 0) != 1) {
    OpenRatePanel();
    eng::SceneObject* panel = rateCanvasAndroid.Get();
    if (eng::FocusGroup* group = panel ? panel->Get<eng::FocusGroup>() : nullptr) group->OpenedOnItsOwn();
  }
}

void SocialSystem::OpenRatePanel() {
  // A clear still pending from a close within the last second would end this rating early.
  if (pendingClear) StopSequence(pendingClear);
  pendingClear = {};
  rateInProgress = true;
  if (eng::SceneObject* panel = rateCanvasAndroid.Get()) panel->SetActive(true);
  else eng::Log::Warning("social: no rate panel to show", &Object());
}

void SocialSystem::CloseRatePanel() {
  if (eng::SceneObject* panel = rateCanvasAndroid.Get()) panel->SetActive(false);
  // Keeps one clear pending, timed from the latest close: closing at 0 s and again at 0.5 s lowers
  // the flag at 1.5 s. Once its id was overwritten, an earlier clear could no longer be stopped.
  if (pendingClear) StopSequence(pendingClear);
  pendingClear = StartSequence(ClearRateInProgress(rateInProgress));
}

void SocialSystem::PositiveFeedback() {
  // Saved before the device opens another page, so the answer is kept even if the player does not
  // come back.
  eng::Settings::SetInt(kRatedKey, 1);
  eng::Settings::Save();
  SocialLinks::Open(shareLinkAndroid, "store page");
  CloseRatePanel();
}

void SocialSystem::NeutralFeedback() {
  // Counts as rated even when SendEmail ends up writing no mail.
  eng::Settings::SetInt(kRatedKey, 1);
  eng::Settings::Save();
  SendEmail(Email, SubjectNormalRate);
  CloseRatePanel();
}

void SocialSystem::NegativeFeedback() {
  eng::Settings::SetInt(kRatedKey, 1);
  eng::Settings::Save();
  SendEmail(Email, SubjectNegativeRate);
  CloseRatePanel();
}

void SocialSystem::SendEmail(const std::string& email, const std::string& subject) {
  if (email.empty()) {
    eng::Log::Info("social: no support address is set (\"links\" \"Email\"): the answer is kept, no mail is written");
    return;
  }
  std::string text = FeedbackSubject(MailSubject, eng::Device::PlatformName(), subject);
  // The address goes in unescaped, so one that could add mail fields is refused.
  if (!SocialLinks::IsMailAddress(email)) {
    eng::Log::Warning("social: refused to write to '" + email +
                          "': not one mail address (one \"@\", no ?&#%, space or control character)",
                      &Object());
    return;
  }
  SocialLinks::Open("mailto:" + email + "?subject=" + MyEscapeURL(text), "feedback mail");
}

bool SocialSystem::OpenSharePanel(const std::string& title, const std::string& subject, const std::string& text) {
  eng::SceneObject* panel = sharePanel.Get();
  SharePanel* share = panel ? panel->Get<SharePanel>() : nullptr;
  if (!share) {
    eng::Log::Warning("social: no share panel to show", &Object());
    return false;
  }
  share->Show(title, subject, text);
  return true;
}

std::string SocialSystem::FeedbackSubject(std::string_view mailSubject, std::string_view platform,
                                          std::string_view subject) {
  return std::string(mailSubject) + " (" + std::string(platform) + ") - " + std::string(subject);
}

// Works in two passes: a space becomes "+", then each "+" becomes "%20". A literal plus is
// reserved and already "%2b" by then, so "a+b c" goes through "a%2bb+c" to "a%2bb%20c".
std::string SocialSystem::MyEscapeURL(std::string_view url) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string encoded;
  for (unsigned char c : url) {
    if (c < 0x20 || c > 0x7e || kReserved.find(char(c)) != kReserved.npos) {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    } else {
      encoded += c == ' ' ? '+' : char(c);
    }
  }
  std::string out;
  for (char c : encoded) {
    if (c == '+') out += "%20";
    else out += c;
  }
  return out;
}

// The store address, the flag and the pending clear are run-time state and are not bound.
void SocialSystem::Bind(eng::TypeBuilder<SocialSystem>& type) {
  NL_FIELD(type, AndroidPackageName);
  NL_FIELD(type, MailSubject);
  NL_FIELD(type, Email);
  NL_FIELD(type, SubjectNormalRate);
  NL_FIELD(type, SubjectNegativeRate);
  NL_FIELD(type, rateCanvasAndroid);
  NL_FIELD(type, sharePanel);
  NL_OP(type, RatePopUp);
  NL_OP(type, OpenRatePanel);
  NL_OP(type, CloseRatePanel);
  NL_OP(type, PositiveFeedback);
  NL_OP(type, NeutralFeedback);
  NL_OP(type, NegativeFeedback);
}

}  // namespace OrvaneSocial
