#pragma once
// The distance line of the game-over screen, written when the screen is first shown,
// with the unit in the player's language.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class TextLabel;
}

namespace game {

class FinalReport : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<FinalReport>& type);

  eng::Ref<eng::TextLabel> text;
  std::string suffixx = "<size=60>meters</size>";  // the unit, drawn smaller beside the number

  void OnStart() override;

 private:
  void TranslateUnit();
};

}  // namespace game
