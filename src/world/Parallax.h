#pragma once
// An endless background layer: the layer and one clone of it, side by side,
// move left at a fraction of the level's speed; once the layer has moved a
// full width both jump back right by that width.
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "world/ObjectBounds.h"

namespace game {

class Parallax : public ObjectBounds {
 public:
  float ParallaxSpeed = 0;  // speed factor; 10 means the level's speed

  void OnStart() override;
  void OnUpdate() override;

  eng::SceneObject* Clone() const { return _clone.Get(); }
  float Width() const { return _width; }

  static void Bind(eng::TypeBuilder<Parallax>& type);

 private:
  eng::ObjectRef _clone;
  eng::Vec3 _movement{0, 0, 0};
  eng::Vec3 _initialPosition{0, 0, 0};
  float _width = 0;
  bool _ready = false;  // a first frame that failed leaves the layer where it is
};

}  // namespace game
