#pragma once
// For developer scenes opened directly (--scene), without the entry scene:
// starts the ad network on the first frame and asks for one advert once it
// is ready, so that an advert can be shown there. The game's scenes leave
// this to VelvetTimer.
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class AdNetworkStarter : public eng::Component {
 public:
  void OnStart() override;
  void OnDestroy() override;

  static void Bind(eng::TypeBuilder<AdNetworkStarter>& type);

 private:
  int _readySubscription = 0;
};

}  // namespace game
