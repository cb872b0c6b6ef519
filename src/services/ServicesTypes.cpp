/*
 * Hands the shared type registry four component types, each under a text name and with a pointer
 * to its static Bind function, which is not called here.
 */
#include "services/ServicesTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "services/AdNetworkStarter.h"
#include "services/AdsShow.h"
#include "services/PushServiceManager.h"
#include "services/VelvetTimer.h"

namespace game {

void RegisterServicesTypes() {
  auto& registry = eng::TypeRegistry::Get();
  registry.Add<VelvetTimer>("VelvetTimer", &VelvetTimer::Bind);
  registry.Add<AdsShow>("AdsShow", &AdsShow::Bind);
  registry.Add<PushServiceManager>("PushServiceManager", &PushServiceManager::Bind);
  registry.Add<AdNetworkStarter>("AdNetworkStarter", &AdNetworkStarter::Bind);
}

}  // namespace game
