#pragma once
// Shares a subject and a text: on Android through the system's share sheet
// (a send intent started from the host activity's chooser), in a browser
// through its share sheet where it has one, elsewhere in the share panel of
// the live SocialSystem (which copies).
#include <string>

#include "platform/scene/Component.h"

namespace eng {
class JavaBridge;
template <class T> class TypeBuilder;
}  // namespace eng

namespace OrvaneSocial {

class ShareSystem : public eng::Component {
 public:
  // The product's name and GameLink(); without a live SocialSystem, or
  // while GameLink() is "", a warning, nothing else.
  void ShareGame();
  // What sharing the game sends, an address whoever receives it can open:
  // the live SocialSystem's store page where the build's store prefix is a
  // web address (a phone's store), and the homepage ("links" "shareLink")
  // elsewhere, since the desktop's "appstream:" page opens only on a machine
  // that has the game. "" while that is unset (or no SocialSystem is live to
  // hold the store page).
  static std::string GameLink();
  static bool SharesStorePage();
  // Whether GameLink() has an address to give once a SocialSystem is live.
  static bool CanShareGame();
  void ShareText(const std::string& subject, const std::string& body);
  // The device's own share sheet (a browser's), where there is one; false: none.
  static bool ShareWithSheet(const std::string& subject, const std::string& body);

  static void Bind(eng::TypeBuilder<ShareSystem>& type);

  // The send intent of type "text/plain" (with a subject extra when one is
  // given) through the chooser of the host activity; JavaErrors go on.
  static void StartChooser(eng::JavaBridge& java, const std::string& title, const std::string* subject,
                           const std::string& body);

 private:
  void ShareAndroid(const std::string& subject, const std::string& body);
};

}  // namespace OrvaneSocial
