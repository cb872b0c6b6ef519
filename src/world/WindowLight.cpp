/*
 * Hides the pane, then rolls once per activation, on the first update that finds it in the main
 * view. A winning roll waits until the pane's viewport x falls below a random threshold, then runs
 * its alpha along the curve frame by frame. RandomTry guards the roll and lightsOn the fade;
 * disabling stops the sequences and clears both, so the next activation rolls again.
 */
#include "world/WindowLight.h"

#include "platform/base/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "world/MainView.h"

namespace game {

namespace {
constexpr float kLightChance = 0.25f;
}

void WindowLight::OnStart() {
  spriteRenderer = Get<eng::SpriteRenderer>();
  if (eng::SpriteRenderer* pane = spriteRenderer.Get()) pane->SetEnabled(false);
}

void WindowLight::OnUpdate() {
  if (!RandomTry && OnScreen()) StartSequence(TryRandomly());
}

float WindowLight::ViewportX() const {
  const eng::Camera* camera = eng::Camera::Main();
  // Without a main camera the -1 lies below the default band of 0.4 to 1, so a window already
  // waiting lights at once.
  return camera ? camera->WorldToViewport(GetTransform().Position()).x : -1;
}

bool WindowLight::OnScreen() const { return InMainView(GetTransform().Position()); }

eng::Sequence WindowLight::TryRandomly() {
  RandomTry = true;
  if (eng::Random::Value() > kLightChance) co_return;
  const float threshold = eng::Random::Range(MinScreenX, MaxScreenX);
  while (ViewportX() >= threshold) co_await eng::NextFrame();
  co_await LightUp();
}

eng::Sequence WindowLight::LightUp() {
  if (lightsOn) co_return;
  lightsOn = true;
  if (eng::SpriteRenderer* pane = spriteRenderer.Get()) pane->SetEnabled(true);
  float t = 0;
  // A lightTime of 0 skips the loop, so the division by it is not reached.
  while (t < lightTime) {
    t += eng::Time::Delta();
    SetAlpha(lightFlicker.Evaluate(t / lightTime));
    co_await eng::NextFrame();
  }
}

void WindowLight::SetAlpha(float alpha) {
  if (eng::SpriteRenderer* pane = spriteRenderer.Get()) pane->color.a = alpha;
}

void WindowLight::OnDisable() {
  StopAllSequences();
  lightsOn = false;
  RandomTry = false;
  if (eng::SpriteRenderer* pane = spriteRenderer.Get()) pane->SetEnabled(false);
}

void WindowLight::Bind(eng::TypeBuilder<WindowLight>& type) {
  NL_FIELD(type, lightFlicker);
  NL_FIELD(type, lightTime);
  NL_FIELD(type, lightsOn);
  NL_FIELD(type, RandomTry);
  NL_FIELD(type, spriteRenderer);
}

}  // namespace game
