/*
 * Initializes the installed ad network and requests an advert when it reports ready.
 */
#include "services/AdNetworkStarter.h"

#include "platform/base/Log.h"
#include "platform/bridges/AdNetwork.h"
#include "platform/scene/Ref.h"

namespace game {

void AdNetworkStarter::Bind(eng::TypeBuilder<AdNetworkStarter>&) {}

void AdNetworkStarter::OnStart() {
  eng::AdNetwork* ads = eng::AdNetwork::Current();
  if (!ads) {
    eng::Log::Warning("ads: no ad network is installed", &Object());
    return;
  }
  ads->Initialize();
  _readySubscription = ads->OnReady(this, [] {
    // Looked up afresh, as this runs later than OnStart.
    if (eng::AdNetwork* network = eng::AdNetwork::Current()) network->RequestLoad();
  });
}

void AdNetworkStarter::OnDestroy() {
  // The subscription stays 0 when OnStart found no network, leaving nothing to cancel.
  if (eng::AdNetwork* ads = eng::AdNetwork::Current(); ads && _readySubscription) ads->Unsubscribe(_readySubscription);
}

}  // namespace game
