#include "hud/FinalReport.h"

#include "core/LevelManagerCat.h"
#include "hud/NumberFormat.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/TextLabel.h"

namespace game {

void FinalReport::OnStart() {
  text->SetText(FormatGroupedTwoDecimals(LevelManagerCat::Instance()->DistanceTraveled) + " " + suffixx);
}

void FinalReport::Bind(eng::TypeBuilder<FinalReport>& type) {
  NL_FIELD(type, text);
  NL_FIELD(type, suffixx);
}

}  // namespace game
