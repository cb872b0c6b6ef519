#pragma once
// A row of sprites drifting left at its own fixed speed (not the level's):
// each sprite that has left the reference area on the left goes to the right
// end of the row, its left edge on the rightmost sprite's right edge.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class Parallaxer : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SpriteRenderer>> list;  // the row
  eng::Ref<eng::SpriteRenderer> refArea;            // whose bounds are the reference area
  float speed = 1;                                  // world units per second

  void OnStart() override;
  void OnUpdate() override;

  static void Bind(eng::TypeBuilder<Parallaxer>& type);

 private:
  void Drift(float step);
  void Recycle(eng::SpriteRenderer& sprite, float areaMin, float areaMax);
  eng::SpriteRenderer* Rightmost() const;
  bool _warnedNoArea = false;
};

}  // namespace game
