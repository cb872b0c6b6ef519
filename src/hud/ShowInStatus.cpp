#include "hud/ShowInStatus.h"

#include "core/GameManagerCat.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

// A scene without a game state has no status: the target stays hidden.
void ShowInStatus::OnUpdate() {
  if (!target) return;
  GameManagerCat* game = GameManagerCat::Instance().Get();
  const bool show = game && game->Status() == status;
  if (target->ActiveSelf() != show) target->SetActive(show);
}

void ShowInStatus::Bind(eng::TypeBuilder<ShowInStatus>& type) {
  NL_FIELD(type, target);
  NL_FIELD(type, status);
}

}  // namespace game
