#pragma once
// A one-shot effect (the puff where the cat died): it removes its own object
// once it has played, so that every death leaves nothing behind.
#include "platform/scene/Component.h"

namespace game {

class OneShotEffect : public eng::Component {
 public:
  float Lifetime = 1;  // seconds of scaled time from the effect's first frame to its removal

  void OnStart() override;

  static void Bind(eng::TypeBuilder<OneShotEffect>& type);
};

}  // namespace game
