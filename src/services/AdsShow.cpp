/*
 * Looks up the ad network at each call and shows only an advert already loaded.
 */
#include "services/AdsShow.h"

#include "platform/bridges/AdNetwork.h"

namespace game {

void AdsShow::Bind(eng::TypeBuilder<AdsShow>& type) { NL_OP(type, ShowAd); }

void AdsShow::ShowAd() {
  eng::AdNetwork* ads = eng::AdNetwork::Current();
  if (ads && ads->IsLoaded()) ads->Show();
}

}  // namespace game
