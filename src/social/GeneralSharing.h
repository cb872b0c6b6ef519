#pragma once
// Shares one configured text under the chooser title "Share Via", at the end
// of the frame of the press.
#include <string>

#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace OrvaneSocial {

class GeneralSharing : public eng::Component {
 public:
  std::string ShareTextAndroid;  // empty: what sharing the game sends (ShareSystem::GameLink)

  void OnShareSimpleText();

  static void Bind(eng::TypeBuilder<GeneralSharing>& type);

 private:
  eng::Sequence ShareAndroidText();
};

}  // namespace OrvaneSocial
