/*
 * Checks its link once, on start; nothing here shows the object again if the link is set later.
 */
#include "social/LinkButton.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "social/ShareSystem.h"
#include "social/SocialLinks.h"

namespace OrvaneSocial {

void LinkButton::OnStart() {
  // Sharing has its own test because a web store prefix is enough for it, even with "shareLink"
  // unset.
  const bool set = link == SocialLinks::kShare ? ShareSystem::CanShareGame() : SocialLinks::IsSet(link);
  if (set) return;
  eng::Log::Info("social: \"links\" \"" + link + "\" is unset on the " + SocialLinks::Platform() + ", so '" +
                 Object().Name() + "' is hidden");
  Object().SetActive(false);
}

void LinkButton::Bind(eng::TypeBuilder<LinkButton>& type) { NL_FIELD(type, link); }

}  // namespace OrvaneSocial
