/*
 * Scrolls the texture by adding to a horizontal offset on each update and writing it to the sprite
 * renderer, with the vertical offset read in OnStart left as it was.
 */
#include "world/ParallaxOffset.h"

#include "core/LevelManagerCat.h"
#include "platform/base/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace game {

eng::SpriteRenderer* ParallaxOffset::Renderer() {
  if (!_renderer) _renderer = Get<eng::SpriteRenderer>();
  // Called every frame, so _warned keeps a missing renderer to one log line.
  if (!_renderer && !_warned) {
    _warned = true;
    eng::Log::Warning("The scrolling layer " + Name() + " has no sprite renderer to scroll", &Object());
  }
  return _renderer.Get();
}

void ParallaxOffset::OnStart() {
  CurrentParallaxOffset = this;
  if (eng::SpriteRenderer* renderer = Renderer()) yOffset = renderer->textureOffset.y;
}

void ParallaxOffset::OnUpdate() {
  // Speed 30 at level speed 5 gives 0.5 texture widths per second, a full turn in 2 seconds.
  float rate = Speed / 300;
  if (LevelManagerCat* level = LevelManagerCat::Instance().Get()) rate *= level->Speed;
  _position += rate * eng::Time::Delta();
  // Exactly 1 stays 1: the texture looks the same there as at 0.
  if (_position > 1) _position -= 1;
  if (eng::SpriteRenderer* renderer = Renderer()) renderer->textureOffset = {_position, yOffset};
}

void ParallaxOffset::Bind(eng::TypeBuilder<ParallaxOffset>& type) { NL_FIELD(type, Speed); }

}  // namespace game
