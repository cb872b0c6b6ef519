/*
 * Switches its object off from OnStart; Bind exposes nothing to set.
 */
#include "world/DisableOnStart.h"

#include "platform/scene/SceneObject.h"

namespace game {

void DisableOnStart::OnStart() { Object().SetActive(false); }

void DisableOnStart::Bind(eng::TypeBuilder<DisableOnStart>& type) { (void)type; }

}  // namespace game
