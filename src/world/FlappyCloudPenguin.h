#pragma once
// A pooled column of the flying level: once a spawner has placed it, it hangs
// from the top of the sky band (mirrored) when placed in the upper half, or
// stands on the band's bottom otherwise, reaching in by a random amount.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class FlappyCloudPenguin : public eng::Component {
 public:
  float SkyBottomY = 0, SkyTopY = 0;  // the vertical band of the sky

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnSpawnComplete();

  float MiddleY() const { return _middleY; }

  static void Bind(eng::TypeBuilder<FlappyCloudPenguin>& type);

 private:
  void SetMiddle() { _middleY = (SkyBottomY + SkyTopY) * 0.5f; }
  eng::SpriteRenderer* Column();
  float _middleY = 0;
  eng::Ref<eng::SpriteRenderer> _renderer;
  eng::Vec3 _oddVector{1, -1, 1};  // local scale of a column hanging from the top
  int _subscription = 0;  // to the copy's spawn-complete event while enabled
  bool _warnedNoPool = false, _warnedNoSprite = false;
};

}  // namespace game
