#pragma once
// A button that opens the hosted privacy document in the device's browser;
// the address is a build setting ("links" "privacyDocument").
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
