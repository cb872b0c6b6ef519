/*
 * Scrolls a layer and its clone as an endless pair. OnStart measures the width, places the clone
 * one width to the right and removes the clone's own Parallax; OnUpdate moves both by the same
 * vector, so they stay joined, and shifts both back after a full width.
 */
#include "world/Parallax.h"

#include "core/LevelManagerCat.h"
#include "kit/PlayerPreferences.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace game {

void Parallax::OnStart() {
  _width = GetBounds().Size().x;
  eng::Transform& transform = GetTransform();
  _initialPosition = transform.Position();
  const eng::Vec3 at(_initialPosition.x + _width, _initialPosition.y, _initialPosition.z);
  eng::SceneObject* clone = eng::Clone(Object(), at, transform.Rotation(), Object().Parent());
  // The clone only follows: it neither moves by itself nor clones again.
  if (Parallax* own = clone->Get<Parallax>()) clone->Remove(own);
  _clone = clone;
  _ready = true;
}

void Parallax::OnUpdate() {
  // GetBounds can throw in OnStart, leaving no width to wrap by.
  if (!_ready) return;
  // Reduced motion: the layers behind the street (slower than it) hold still.
  if (ParallaxSpeed < 10 && PlayerPreferences::ReducedMotion()) return;
  float rate = ParallaxSpeed / 10;
  if (LevelManagerCat* level = LevelManagerCat::Instance().Get()) rate *= level->Speed;
  _movement = eng::Vec3(-1, 0, 0) * (rate * eng::Time::Delta());
  eng::Transform& transform = GetTransform();
  eng::SceneObject* clone = _clone.Get();
  if (clone) clone->GetTransform().Translate(_movement);
  transform.Translate(_movement);
  // Jumping by the width, not back to the start, keeps the overshoot: with width 20 and start 0, x
  // = -20.5 becomes -0.5, just where the clone was.
  if (transform.Position().x + _width < _initialPosition.x) {
    const eng::Vec3 back(_width, 0, 0);
    transform.Translate(back);
    if (clone) clone->GetTransform().Translate(back);
  }
}

void Parallax::Bind(eng::TypeBuilder<Parallax>& type) { NL_FIELD(type, ParallaxSpeed); }

}  // namespace game
