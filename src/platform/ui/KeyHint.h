#pragma once
// A named button that clicks the UI button on the same object while it is
// shown (the pause panel's R and M: the panel keeps the game's keys live, so
// it takes no focus group). The label showing the key is the scene's.
#include <string>

#include "platform/scene/Component.h"

namespace eng {

class KeyHint : public Component {
 public:
  static void Bind(TypeBuilder<KeyHint>& type);
  std::string button;  // a named button of the input settings
  void OnUpdate() override;
};

}  // namespace eng
