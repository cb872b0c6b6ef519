#include "hud/ButtonAnimation.h"

#include "core/GameManagerCat.h"
#include "kit/PlayerPreferences.h"
#include "platform/base/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"
#include "platform/ui/UiImage.h"

namespace game {

void ButtonAnimation::OnCreate() {
  if (!image) image = Get<eng::UiImage>();
}

void ButtonAnimation::OnUpdate() {
  eng::UiImage& target = *image;
  // Reduced motion: the hint stays fully shown instead of blinking.
  if (StatusIsCurrent() && !PlayerPreferences::ReducedMotion()) {
    target.color.a = PulseAlpha();
  } else {
    // The direction is kept, so the next pulse goes on the way it last went.
    target.color.a = animationMaxAlpha;
    currentTime = 0;
  }
}

// A scene without a game state has no status to pulse in.
bool ButtonAnimation::StatusIsCurrent() const {
  GameManagerCat* game = GameManagerCat::Instance().Get();
  return game && game->Status() == animationState;
}

float ButtonAnimation::PulseAlpha() {
  currentTime += eng::Time::Delta();
  const float k = currentTime / animationTime;
  const float alpha = increasing ? eng::Lerp(animationMinAlpha, animationMaxAlpha, k)
                                 : eng::Lerp(animationMaxAlpha, animationMinAlpha, k);
  if (currentTime >= animationTime) {
    currentTime = 0;
    increasing = !increasing;
  }
  return alpha;
}

void ButtonAnimation::Bind(eng::TypeBuilder<ButtonAnimation>& type) {
  NL_FIELD(type, image);
  NL_FIELD(type, animationState);
  NL_FIELD(type, animationTime);
  NL_FIELD(type, animationMaxAlpha);
  NL_FIELD(type, animationMinAlpha);
  NL_FIELD(type, currentTime);
  NL_FIELD(type, increasing);
}

}  // namespace game
