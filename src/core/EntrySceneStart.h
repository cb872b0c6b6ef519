#pragma once
// The entry scene's start: on its first frame it opens the scene with build index 1.
#include "platform/scene/Component.h"

namespace game {

class EntrySceneStart : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<EntrySceneStart>& type);
  void OnStart() override;
};

}  // namespace game
