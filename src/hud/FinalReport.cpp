/*
 * Writes the distance travelled into the label once, at start, after the unit has been translated.
 */
#include "hud/FinalReport.h"

#include "core/LevelManagerCat.h"
#include "core/MenuText.h"
#include "hud/NumberFormat.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/TextLabel.h"

namespace game {

void FinalReport::OnStart() {
  TranslateUnit();
  text->SetText(FormatGroupedTwoDecimals(LevelManagerCat::Instance()->DistanceTraveled) + " " + suffixx);
}

// The unit in the player's language, kept inside its size tag.
void FinalReport::TranslateUnit() {
  // Only the text between the first '>' and the last closing tag is swapped, "meters" by default.
  // The order test keeps the unsigned length from wrapping around.
  const size_t open = suffixx.find('>'), close = suffixx.rfind("</");
  if (open == std::string::npos || close == std::string::npos || close < open) return;
  const std::string word = suffixx.substr(open + 1, close - open - 1);
  suffixx.replace(open + 1, close - open - 1, MenuText("gameover.meters", word));
}

void FinalReport::Bind(eng::TypeBuilder<FinalReport>& type) {
  NL_FIELD(type, text);
  NL_FIELD(type, suffixx);
}

}  // namespace game
