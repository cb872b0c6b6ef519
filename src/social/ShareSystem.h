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
  // The product's name and the store-page address; without a live
  // SocialSystem a warning, nothing else.
  void ShareGame();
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
