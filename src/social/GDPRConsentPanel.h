#pragma once
// The privacy-consent pop-up's owner: one copy lives for the whole app. On
// the first frame it hides the objects that wait for an answer, shows the
// privacy-policy address, and either opens the pop-up (no answer stored yet)
// or applies the stored answer again. Answers are written out at once, as a
// phone may end the app unannounced.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Singleton.h"

namespace eng {
class TextLabel;
template <class T> class TypeBuilder;
}  // namespace eng

namespace GDPR {

class GDPRConsentPanel : public eng::Singleton<GDPRConsentPanel, eng::SingletonRule::FirstKept> {
 public:
  static constexpr const char* prefStorageKey = "gdprconsent";
  static constexpr const char* prefFirstTimeKey = "gdprfirst";

  // The live panel, or none (no copy is made on demand).

  int AsInt() const { return personalized ? 1 : 0; }
  bool AsBool() const { return personalized; }

  // Subscribers of OnConsentChange, called in order; the number unsubscribes.
  int SubscribeOnConsentChange(std::function<void()> callback);
  void UnsubscribeOnConsentChange(int token);

  void OnCreate() override;
  void OnStart() override;

  void ChangeConsent(bool value);
  void OpenPopUp();
  void ClosePopUp();  // hides the pop-up in use (both, before the first frame)
  void OpenPrivacyPolicy();
  void ChangeItemsState(bool state);

  eng::SceneObject* PopUp() const { return popUp.Get(); }
  const std::string& PolicyLink() const { return policyLink; }

  static void Bind(eng::TypeBuilder<GDPRConsentPanel>& type);

 private:

  eng::ObjectRef popUpLandscape;
  eng::ObjectRef popUpPortrait;
  eng::ObjectRef popUp;
  std::vector<eng::Ref<eng::TextLabel>> policyDisplay;
  std::vector<eng::ObjectRef> enableAfterConsent;
  std::string policyLink;
  bool personalized = false;

  std::vector<std::pair<int, std::function<void()>>> OnConsentChange;
  int nextToken = 1;
};

}  // namespace GDPR
