#pragma once
// A level marker on the map: the first press selects it (moves the marker
// effect and the level name here), the second opens the level. Keyboard
// focus on the marker selects it too.
#include <string>

#include "platform/scene/Component.h"

namespace game {

class MapButton : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<MapButton>& type);

  std::string LevelName;

  virtual void PressMapButton();
  virtual void MoveEmitter();
  bool Selected() const;
  void OnUpdate() override;  // keyboard focus on the marker selects it

 private:
  bool _warned = false;
};

}  // namespace game
