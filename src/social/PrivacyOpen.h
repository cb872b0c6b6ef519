#pragma once
// A button that opens the privacy document (on the desktop the page the
// package ships, from its local file); the address is a build setting
// ("links" "privacyDocument"), and a LinkButton hides the button while unset.
#include "platform/scene/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace GDPR {

class PrivacyOpen : public eng::Component {
 public:
  void OpenPrivacy();  // bound to the button's click

  static void Bind(eng::TypeBuilder<PrivacyOpen>& type);
};

}  // namespace GDPR
