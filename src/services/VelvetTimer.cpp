#include "services/VelvetTimer.h"

#include <vector>

#include "platform/base/Log.h"
#include "platform/bridges/AdNetwork.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace game {

void VelvetTimer::Bind(eng::TypeBuilder<VelvetTimer>&) {
  // Every field is fixed in the build; scenes set none.
}

void VelvetTimer::OnStart() {
  std::vector<eng::SceneObject*> managers;
  eng::World::Current().FindAllByTag(kTag, managers);
  if (managers.size() >= 2) {
    // The timer of an earlier visit lives on: this copy goes at the end of the frame.
    eng::Destroy(&Object());
  } else {
    eng::KeepAcrossLoads(&Object());
    if (eng::AdNetwork* ads = eng::AdNetwork::Current()) {
      ads->Initialize();
      eng::Ref<VelvetTimer> self = this;
      _readySubscription = ads->OnReady(this, [self] {
        if (VelvetTimer* live = self.Get()) live->loadL();
      });
    } else {
      eng::Log::Warning("Velvet timer: no ad network is installed; no advert will be loaded", &Object());
    }
  }
  eng::Scenes::Load(1);
}

void VelvetTimer::OnDestroy() {
  if (eng::AdNetwork* ads = eng::AdNetwork::Current(); ads && _readySubscription) ads->Unsubscribe(_readySubscription);
  _readySubscription = 0;
}

void VelvetTimer::loadL() { start = true; }

void VelvetTimer::OnUpdate() {
  if (!start) return;
  adTimeOut -= eng::Time::Delta();
  if (adTimeOut > 0) return;
  Check();
  SwitchTimeOut();
}

void VelvetTimer::Check() {
  eng::AdNetwork* ads = eng::AdNetwork::Current();
  if (ads && ads->IsLoaded()) {
    eng::Log::Info("Velvet timer done. Ads loaded. Ready to Show  ");
  } else {
    eng::Log::Info("Velvet timer done. Ads not loaded. New request ");
    if (ads) ads->RequestLoad();
  }
}

// The overshoot of a long frame is dropped: each interval starts in full.
void VelvetTimer::SwitchTimeOut() {
  counter++;
  if (counter > 0) {
    adTimeOut = timeOutMax;
    counter = 0;
  } else {
    adTimeOut = timeOutMin;
  }
}

}  // namespace game
