/*
 * Blinks a sprite's material colour in a coroutine, or holds a halfway tint when the player has
 * asked for reduced motion. That preference is read once at the start, so changing it does not
 * affect a flicker already running.
 */
#include "kit/KitImage.h"

#include "kit/PlayerPreferences.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

namespace game {

eng::Sequence KitImage::Flicker(eng::Ref<eng::SpriteRenderer> renderer, eng::Color flickerColor, float flickerSpeed,
                                float flickerDuration) {
  const eng::Color initialColor = renderer->materialColor;
  const double stopTime = eng::Time::Now() + double(flickerDuration);
  // Reduced motion: a steady tint between the two for as long, no blinking.
  if (PlayerPreferences::ReducedMotion()) {
    renderer->materialColor = {eng::Lerp(initialColor.r, flickerColor.r, 0.5f), eng::Lerp(initialColor.g, flickerColor.g, 0.5f),
                               eng::Lerp(initialColor.b, flickerColor.b, 0.5f), eng::Lerp(initialColor.a, flickerColor.a, 0.5f)};
    co_await eng::Wait(flickerDuration);
    renderer->materialColor = initialColor;
    co_return;
  }
  for (;;) {
    renderer->materialColor = initialColor;
    // The time is tested only with the starting colour back in place, so a blink is finished once
    // begun. With a speed of 0.1 and a duration of 0.5 the tests fall at about 0, 0.2, 0.4 and
    // 0.6, giving three blinks.
    if (eng::Time::Now() >= stopTime) co_return;
    co_await eng::Wait(flickerSpeed);
    renderer->materialColor = flickerColor;
    co_await eng::Wait(flickerSpeed);
  }
}

}  // namespace game
