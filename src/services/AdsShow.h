#pragma once
// Shows the loaded advert when ShowAd is called (a button, the game-over
// screen); with none loaded, before the network is ready or while an advert
// shows, nothing happens and nothing is requested.
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class AdsShow : public eng::Component {
 public:
  void ShowAd();

  static void Bind(eng::TypeBuilder<AdsShow>& type);
};

}  // namespace game
