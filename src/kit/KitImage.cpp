#include "kit/KitImage.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

namespace game {

eng::Sequence KitImage::Flicker(eng::Ref<eng::SpriteRenderer> renderer, eng::Color flickerColor, float flickerSpeed,
                                float flickerDuration) {
  const eng::Color initialColor = renderer->materialColor;
  const double stopTime = eng::Time::Now() + double(flickerDuration);
  for (;;) {
    renderer->materialColor = initialColor;
    if (eng::Time::Now() >= stopTime) co_return;
    co_await eng::Wait(flickerSpeed);
    renderer->materialColor = flickerColor;
    co_await eng::Wait(flickerSpeed);
  }
}

}  // namespace game
