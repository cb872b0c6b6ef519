/*
 * Fades opacity a frame at a time in coroutines that add each frame's share of the duration to t
 * and map t through a smoothstep. The target may be destroyed while a fade waits, so it is tested
 * again after a wait before it is touched.
 */
#include "kit/KitFade.h"

#include <algorithm>

#include "platform/time/Clock.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"

namespace game {

float KitFade::Smoothstep(float a, float b, float t) {
  const float u = std::clamp(t, 0.0f, 1.0f);
  // The curve is flat at both ends: a quarter of the way, u = 0.25 gives s = 0.1875 - 0.03125 =
  // 0.156, and half way gives exactly 0.5.
  const float s = 3 * u * u - 2 * u * u * u;
  return a + (b - a) * s;
}

namespace {

// The share of the fade one frame makes. A fade of no duration completes on
// its first step, even in a paused frame (0 / 0 would never complete).
float Progress(float frameTime, float duration) { return duration > 0 ? frameTime / duration : 1.0f; }

}  // namespace

eng::Sequence KitFade::FadeImage(eng::Ref<eng::UiImage> target, float duration, eng::Color color, bool optimize) {
  if (!target) co_return;
  if (optimize) target->SetEnabled(true);
  const float startAlpha = target->color.a;
  float t = 0;
  for (;;) {
    target->color = eng::Color(color.r, color.g, color.b, Smoothstep(startAlpha, color.a, t));
    co_await eng::NextFrame();
    t += Progress(eng::Time::Delta(), duration);
    if (t >= 1) {
      if (!target) co_return;
      // The last step usually carries t past 1, so the exact colour is written instead of a
      // computed one.
      target->color = color;
      if (optimize) target->SetEnabled(false);
      co_return;
    }
    if (!target) co_return;
  }
}

eng::Sequence KitFade::FadeImage(eng::Ref<eng::UiImage> target, float duration, eng::Color color) {
  return FadeImage(target, duration, color, false);
}

eng::Sequence KitFade::FadeCanvasGroup(eng::Ref<eng::CanvasGroup> target, float duration, float targetAlpha) {
  if (!target) co_return;
  const float startAlpha = target->alpha;
  float t = 0;
  for (;;) {
    if (!target) co_return;
    target->alpha = Smoothstep(startAlpha, targetAlpha, t);
    // The share is added before the wait here, so the frame that starts the fade already counts;
    // FadeImage counts from the next one.
    t += Progress(eng::Time::Delta(), duration);
    co_await eng::NextFrame();
    if (t >= 1) {
      if (target) target->alpha = targetAlpha;
      co_return;
    }
  }
}

}  // namespace game
