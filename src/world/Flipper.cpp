/*
 * Negates the local x scale on about half of the activations, starting from the current scale, so
 * earlier flips carry over.
 */
#include "world/Flipper.h"

#include "platform/base/Random.h"
#include "platform/scene/SceneObject.h"

namespace game {

void Flipper::OnCreate() { m_Transform = &GetTransform(); }

void Flipper::OnEnable() {
  if (eng::Random::Range(0, 2) != 1) return;
  eng::Vec3 scale = m_Transform->LocalScale();
  scale.x = -scale.x;
  m_Transform->SetLocalScale(scale);
}

void Flipper::Bind(eng::TypeBuilder<Flipper>& type) { (void)type; }

}  // namespace game
