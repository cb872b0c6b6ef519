#pragma once
// A layer that stays in place and scrolls the texture inside its renderer,
// at Speed / 300 texture widths per second times the level's speed.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class ParallaxOffset : public eng::Component {
 public:
  float Speed = 0;  // scroll factor
  float yOffset = 0;  // the renderer's vertical texture offset, read on the first frame and kept
  // The offset layer that started last (set, never read).
  static inline eng::Ref<ParallaxOffset> CurrentParallaxOffset;

  void OnStart() override;
  void OnUpdate() override;

  float Position() const { return _position; }

  static void Bind(eng::TypeBuilder<ParallaxOffset>& type);

 private:
  eng::SpriteRenderer* Renderer();
  float _position = 0;  // horizontal texture offset, in [0, 1]
  eng::Ref<eng::SpriteRenderer> _renderer;
  bool _warned = false;
};

}  // namespace game
