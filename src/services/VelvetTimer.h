#pragma once
// The ad scheduler on the entry scene's "VelvetManager" object. On its first
// frame it starts the ad network, survives scene loads and opens build index
// 1 (a second copy removes its object and only opens the scene). Once the
// network reported ready it checks every 150 seconds of game time (the first
// check 2 seconds after ready) whether an advert is loaded, and asks for one
// when none is. It never shows an advert.
//
// The ready notification is heard on the main thread (the network delivers
// it there) and only sets `start`; a timer that is gone hears nothing.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

class VelvetTimer : public eng::Component {
 public:
  static constexpr const char* kTag = "VelvetManager";

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  static void Bind(eng::TypeBuilder<VelvetTimer>& type);

  // Read-only views of the private state, for tests and the debugger.
  bool Started() const { return start; }
  float AdTimeOut() const { return adTimeOut; }
  int32_t Counter() const { return counter; }

 private:
  void SwitchTimeOut();
  void loadL();
  void Check();

  bool start = false;
  float timeOutMin = 150.0f;
  float timeOutMax = 150.0f;
  float adTimeOut = 2.0f;
  int32_t counter = 0;
  int _readySubscription = 0;
};

}  // namespace game
