/*
 * Turns a count and a fraction into label text and image fill, mostly through sequences that
 * advance one step a frame. SetLives and SetPercent return at once; an animated value appears only
 * between the two halves, when the label or image is at its faintest. prevLives decides whether a
 * new count is animated.
 */
#include "hud/UI_Lives.h"

#include <string>

#include "platform/animation/AnimationController.h"
#include "platform/base/Math.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace game {

void UI_Lives::SetLives(int lives) {
  // An equal count takes the plain branch, so repeating a number does not animate. With prevLives
  // at its default of 0, a first call with 3 counts as a gain.
  if (lives > prevLives) {
    if (auto* animation = ToNextLife->Object().Get<eng::AnimationController>()) animation->SetTrigger("NewLife");
    StartSequence(AnimateFont(lives));
  } else {
    ShowCount(lives);
  }
  // Stored now rather than when the animation ends, so a call made meanwhile compares with the
  // newest count: 3, 4, 4 animates once.
  prevLives = lives;
}

void UI_Lives::SetPercent(float percent) {
  // No shards right after a life was gained: show the bar full rather than empty.
  if (percent == 0) percent = 1;
  StartSequence(AnimatePercent(percent));
}

void UI_Lives::ShowCount(int value) { LivesText->SetText(std::to_string(value)); }

// Each half tests t before adding the frame time, so its last step has k >= 1
// and ends exactly on the target.
eng::Sequence UI_Lives::AnimateFont(int value) {
  float t = 0;
  // With 0.2 s a half and frames of 0.15 s, k is 0.75 and then 1.5, which counts as 1; the loop
  // ends because 0.3 is above 0.2.
  while (t <= fontAnimationTime) {
    t += eng::Time::Delta();
    SetFontLook(t / fontAnimationTime, normalFontSize, maxFontSize, normalFontAlpha, targetFontAlpha);
    co_await eng::NextFrame();
  }
  ShowCount(value);
  t = 0;
  while (t <= fontAnimationTime) {
    t += eng::Time::Delta();
    SetFontLook(t / fontAnimationTime, maxFontSize, normalFontSize, targetFontAlpha, normalFontAlpha);
    co_await eng::NextFrame();
  }
}

eng::Sequence UI_Lives::AnimatePercent(float value) {
  float t = 0;
  // With 0.1 s a half and frames of 0.04 s there are three steps: the opacity goes from 1 to 0.68,
  // 0.36 and then 0.2.
  while (t <= percentAnimationTime) {
    t += eng::Time::Delta();
    SetPercentAlpha(t / percentAnimationTime, normalPercentAlpha, targetPercentAlpha);
    co_await eng::NextFrame();
  }
  ToNextLife->fillAmount = value;
  t = 0;
  while (t <= percentAnimationTime) {
    t += eng::Time::Delta();
    SetPercentAlpha(t / percentAnimationTime, targetPercentAlpha, normalPercentAlpha);
    co_await eng::NextFrame();
  }
}

// Only the opacity changes; the label keeps its red, green and blue.
void UI_Lives::SetFontLook(float k, int fromSize, int toSize, float fromAlpha, float toAlpha) {
  eng::TextLabel& label = *LivesText;
  // The cast drops the fraction: from 46 to 100 at k = 0.75 gives 86.5, so the size is 86.
  label.fontSize = int(eng::Lerp(float(fromSize), float(toSize), k));
  label.color.a = eng::Lerp(fromAlpha, toAlpha, k);
}

void UI_Lives::SetPercentAlpha(float k, float fromAlpha, float toAlpha) {
  ToNextLife->color.a = eng::Lerp(fromAlpha, toAlpha, k);
}

void UI_Lives::Bind(eng::TypeBuilder<UI_Lives>& type) {
  NL_FIELD(type, LivesText);
  NL_FIELD(type, ToNextLife);
  NL_FIELD(type, Bird);
  NL_FIELD(type, fontAnimationTime);
  NL_FIELD(type, normalFontSize);
  NL_FIELD(type, maxFontSize);
  NL_FIELD(type, normalFontAlpha);
  NL_FIELD(type, targetFontAlpha);
  NL_FIELD(type, percentAnimationTime);
  NL_FIELD(type, normalPercentAlpha);
  NL_FIELD(type, targetPercentAlpha);
  NL_FIELD(type, prevLives);
  NL_OP(type, SetLives);
  NL_OP(type, SetPercent);
}

}  // namespace game
