#pragma once
// Hides its object (a button, or a label that shows an address) while the
// build's link of that name is unset, so that a player never meets a button
// that opens nothing or a placeholder. A share button ("shareLink") shows
// while sharing the game has an address, which on a phone is the store page
// (ShareSystem::GameLink); a rate button names "storePrefix".
//   {"type": "LinkButton", "fields": {"link": "shareLink"}}
#include <string>

#include "platform/scene/Component.h"

namespace eng {
template <class T> class TypeBuilder;
}

namespace OrvaneSocial {

class LinkButton : public eng::Component {
 public:
  std::string link;  // a name of the "links" section (SocialLinks.h)

  void OnStart() override;

  static void Bind(eng::TypeBuilder<LinkButton>& type);
};

}  // namespace OrvaneSocial
