#pragma once
// Asks the player to rate the game and carries out the answer: the game's
// store page for a positive one, a feedback mail to the makers for a neutral
// or negative one (none while no support address is set). The store page is
// the build's store prefix ("links" "storePrefix": "appstream:" on the
// desktop, the store's details page on a phone) followed by the scene's
// AndroidPackageName; where the build has no store prefix it never asks.
// One copy lives for the whole app; it also holds the store page that
// sharing may send and, off Android, the panel that sharing shows.
#include <string>
#include <string_view>

#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"
#include "platform/time/SequenceId.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace OrvaneSocial {

class SocialSystem : public eng::Singleton<SocialSystem, eng::SingletonRule::FirstKept> {
 public:
  static constexpr const char* kRatedKey = "Rated";

  // The live instance, or none (no copy is made on demand).
  bool RateInProgress() const { return rateInProgress; }

  std::string AndroidPackageName = "com.company.game";
  std::string MailSubject = "Game Title";
  std::string Email;  // the makers' support address; empty: the build's ("links" "Email")
  std::string SubjectNormalRate = "Normal rate";
  std::string SubjectNegativeRate = "Negative rate";

  void OnCreate() override;
  void OnStart() override;

  // The store page; the bare prefix before the first frame, "" where the build has no store.
  const std::string& GetShareLink() const { return shareLinkAndroid; }
  void RatePopUp();
  void OpenRatePanel();
  void CloseRatePanel();
  void PositiveFeedback();
  void NeutralFeedback();
  void NegativeFeedback();

  // Shows the share panel (platforms without a share sheet).
  bool OpenSharePanel(const std::string& title, const std::string& subject, const std::string& text);

  // "{MailSubject} ({platform}) - {subject}".
  static std::string FeedbackSubject(std::string_view mailSubject, std::string_view platform,
                                     std::string_view subject);
  // Percent-encodes a mail field: bytes outside printable ASCII and the 25
  // reserved signs as "%" and two lower-case hex digits, a space as "%20".
  static std::string MyEscapeURL(std::string_view url);

  static void Bind(eng::TypeBuilder<SocialSystem>& type);

 private:
  void SendEmail(const std::string& email, const std::string& subject);

  std::string shareLinkAndroid;
  eng::ObjectRef rateCanvasAndroid;
  eng::ObjectRef sharePanel;
  bool rateInProgress = false;
  eng::SequenceId pendingClear;
};

}  // namespace OrvaneSocial
