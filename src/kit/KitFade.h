#pragma once
// Timed fades of an image's or a canvas group's opacity, on scaled frame time
// (they hold while the game is paused). Each returns a sequence for the caller
// to start; a target that goes away ends the fade.
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "platform/time/Sequence.h"

namespace eng {
class UiImage;
class CanvasGroup;
}  // namespace eng

namespace game {

class KitFade {
 public:
  // Takes the image to `color`: red, green and blue at once, the opacity along
  // a smoothstep curve over `duration` seconds. With `optimize` the image is
  // enabled for the fade and disabled once it is complete.
  static eng::Sequence FadeImage(eng::Ref<eng::UiImage> target, float duration, eng::Color color, bool optimize);
  static eng::Sequence FadeImage(eng::Ref<eng::UiImage> target, float duration, eng::Color color);
  static eng::Sequence FadeCanvasGroup(eng::Ref<eng::CanvasGroup> target, float duration, float targetAlpha);

  // a + (b - a) * s with s = 3u^2 - 2u^3 and u = t clamped to [0, 1].
  static float Smoothstep(float a, float b, float t);
};

}  // namespace game
