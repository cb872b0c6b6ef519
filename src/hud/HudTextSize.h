#pragma once
// Draws the HUD's labels larger while the player asks for a larger HUD text
// (PlayerPreferences::LargeHudText): each label's scene size times
// kLargeTextScale, and back when the choice is undone (it may change while
// the game is paused, from the settings screen).
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class TextLabel;
}

namespace game {

class HudTextSize : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<HudTextSize>& type);

  std::vector<eng::Ref<eng::TextLabel>> labels;  // the labels that grow

  void OnStart() override;
  void OnUpdate() override;

 private:
  void Apply();
  std::vector<int> _sceneSizes;
  bool _large = false;
};

}  // namespace game
