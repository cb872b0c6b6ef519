#pragma once
// Shows an object only while the game is in one status, such as the prompt
// that tells a player how to go on after a lost life. It sits on an object
// that stays active and switches its target every frame.
#include "core/GameStatus.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class ShowInStatus : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<ShowInStatus>& type);

  eng::ObjectRef target;
  GameStatus status = GameStatus::LifeLost;

  void OnUpdate() override;
};

}  // namespace game
