#pragma once
// A level marker on the map: the first press selects it (moves the marker
// effect and the level name here), the second opens the level. Keyboard
// focus on the marker selects it too. The marker stays on its pin when the
// layout moves the pin (a window turned upright takes the portrait layout).
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace game {

class MapButton : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<MapButton>& type);

  std::string LevelName;

  virtual void PressMapButton();
  virtual void MoveEmitter();
  bool Selected() const;
  void OnUpdate() override;

 private:
  void KeepTheMarker();

  bool _warned = false;
  bool _started = false;      // the selected level's first pin took the marker at the start
  bool _holdsMarker = false;  // the marker was on this pin last frame
  eng::Vec2 _placeHeld{0, 0};  // where this pin was then
};

}  // namespace game
