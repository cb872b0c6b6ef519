/*
 * Runs the mark's two clocks each frame: one counts real play and drives the fade, the other
 * drives the bob. OnStart must come first, since every bob is placed relative to the position it
 * stores.
 */
#include "world/PlayerMark.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/GameManagerCat.h"
#include "kit/PlayerPreferences.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"

namespace game {

void PlayerMark::OnStart() { _rest = Object().GetTransform().LocalPosition(); }

void PlayerMark::OnUpdate() {
  const float dt = eng::Time::Delta();  // scaled: a pause holds the bob and the clock
  _age += dt;
  const GameManagerCat* game = GameManagerCat::Instance().Get();
  if (game && game->Status() == GameStatus::GameInProgress) _runSeconds += dt;
  // With showSeconds 3 and fadeSeconds 0.5, 3.25 run seconds give (3.5 - 3.25) / 0.5 = 0.5. A
  // fadeSeconds of 0 skips the division and hides the mark at once.
  const float fade = fadeSeconds > 0 ? (showSeconds + fadeSeconds - _runSeconds) / fadeSeconds : 0;
  const float alpha = std::clamp(_runSeconds < showSeconds ? 1.0f : fade, 0.0f, 1.0f);
  if (alpha <= 0) {
    Object().SetActive(false);
    return;
  }
  if (eng::SpriteRenderer* sprite = Get<eng::SpriteRenderer>()) sprite->color.a = alpha;
  float rise = 0;
  // The cosine term swings from 0 to 2, so the mark never sinks below its rest position.
  if (!PlayerPreferences::ReducedMotion() && bobPeriod > 0)
    rise = bobHeight * 0.5f * (1 - std::cos(2 * std::numbers::pi_v<float> * _age / bobPeriod));
  Object().GetTransform().SetLocalPosition(_rest + eng::Vec3(0, rise, 0));
}

void PlayerMark::Bind(eng::TypeBuilder<PlayerMark>& type) {
  NL_FIELD(type, showSeconds);
  NL_FIELD(type, fadeSeconds);
  NL_FIELD(type, bobHeight);
  NL_FIELD(type, bobPeriod);
}

}  // namespace game
