#pragma once
// A button that reopens the consent pop-up (from a menu or the pause screen).
#include "platform/scene/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace GDPR {

class GDPRButton : public eng::Component {
 public:
  // Bound to the button's click; without a live panel a warning, nothing else.
  void OpenGDPR();

  static void Bind(eng::TypeBuilder<GDPRButton>& type);
};

}  // namespace GDPR
