#include "hud/FinalReport.h"

#include "core/LevelManagerCat.h"
#include "hud/NumberFormat.h"
#include "platform/ui/TextLabel.h"

namespace game {

void FinalReport::OnStart() {
  text->SetText(FormatGroupedTwoDecimals(LevelManagerCat::Instance->DistanceTraveled) + " " + suffixx);
}

}  // namespace game
