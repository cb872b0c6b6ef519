#pragma once
// Keeps a shadow on the ground under a jumping or flying object: a ray down
// finds the ground, the shadow sits at the hit point, slides sideways and
// shrinks as the object's box rises above it, and hides while no ground is below.
#include "platform/base/Math.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {
class BoxCollider;
class SpriteRenderer;
}  // namespace eng

namespace game {

class Shadow : public eng::Component {
 public:
  eng::ObjectRef ShadowPrefab;          // cloned once as the shadow
  eng::LayerMask GroundMask;            // layers that count as ground
  float _rayLength = 10;                // length of the downward ray
  eng::Vec3 ShadowOffset{0, 0, 0};      // added to the ground point
  float MaximumVerticalDistance = 10;   // height scale for the sideways shift
  float ShadowMaxHorizontalDistance = -3;  // sideways shift per MaximumVerticalDistance of height

  void OnStart() override;
  virtual void Initialize();
  void OnUpdate() override;

  eng::SceneObject* ShadowObject() const { return _shadow.Get(); }
  // Height of the box's bottom above the shadow, as last measured (negative above).
  float Height() const { return _height; }

  static void Bind(eng::TypeBuilder<Shadow>& type);

 private:
  eng::RayHit CastDown() const;
  float BottomY() const;
  void Warn(const char* what);

  eng::ObjectRef _shadow;
  eng::Ref<eng::SpriteRenderer> _shadowRenderer;
  eng::Ref<eng::BoxCollider> _boxCollider;
  eng::RayHit _hit;
  eng::Vec3 _initialScale{1, 1, 1};
  eng::Vec3 _shadowOffsetBasedOnHeight{0, 0, 0};
  float _height = 0;
  bool _warned = false;
};

}  // namespace game
