/*
 * Changes scenes in two halves joined by a static target name. LoadScene checks the name, stores
 * it and opens the loading scene; there OnStart runs LoadAsynchronously, which loads the target
 * with its activation held back. The sequence sets _fillTarget and OnUpdate moves the bar towards
 * it, so the sequence relies on the frame updates to see the bar full. After that come the
 * completion animation, a pause, the fade to black and the switch.
 */
#include "core/LoadingSceneManager.h"

#include <algorithm>

#include "core/MenuText.h"
#include "hud/GUIManagerCat.h"
#include "kit/KitFade.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Scenes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace game {

namespace {

constexpr const char* kFallbackScene = "StartScreen";

}  // namespace

void LoadingSceneManager::LoadScene(std::string_view sceneToLoad) {
  std::string target(sceneToLoad);
  // An unknown target would leave the loading screen waiting for ever.
  if (!eng::Scenes::Exists(target)) {
    eng::Log::Error("LoadingSceneManager.LoadScene: the scene \"" + target + "\" is not in the scene list; going to \"" +
                    kFallbackScene + "\" instead");
    if (!eng::Scenes::Exists(kFallbackScene)) {
      eng::Log::Error(std::string("LoadingSceneManager.LoadScene: \"") + kFallbackScene +
                      "\" is not in the scene list either; staying in the current scene");
      // _sceneToLoad has not been touched yet, so it keeps its earlier value.
      return;
    }
    target = kFallbackScene;
  }
  _sceneToLoad = target;
  eng::Scenes::SetBackgroundPriority(eng::LoadPriority::High);
  // With an empty loading scene name the target is stored but no scene opens.
  if (!LoadingScreenSceneName.empty()) eng::Scenes::Load(LoadingScreenSceneName);
}

}  // namespace game

// The loading scene's component.

namespace game {

void LoadingSceneManager::OnStart() {
  // Without an earlier LoadScene call the target is empty and nothing is loaded.
  if (!_sceneToLoad.empty()) StartSequence(LoadAsynchronously());
}

void LoadingSceneManager::OnUpdate() { MoveFillTowardsTarget(); }

// At most ProgressBarSpeed per second, landing exactly on the target.
void LoadingSceneManager::MoveFillTowardsTarget() {
  eng::UiImage* fill = ProgressFill();
  if (!fill) return;
  const float step = ProgressBarSpeed * eng::Time::Delta();
  const float target = std::clamp(_fillTarget, 0.0f, 1.0f);
  const float current = fill->fillAmount;
  // At speed 2 a frame of 0.02 s allows a step of 0.04: from 0.98 the bar goes to 1, not to 1.02.
  float next = current < target ? std::min(current + step, target) : std::max(current - step, target);
  fill->fillAmount = std::clamp(next, 0.0f, 1.0f);
}

eng::Sequence LoadingSceneManager::LoadAsynchronously() {
  LoadingSetup();
  _asyncOperation = eng::Scenes::LoadInBackground(_sceneToLoad);
  if (!_asyncOperation) {
    eng::Log::Error("LoadingSceneManager: the scene \"" + _sceneToLoad + "\" could not be loaded; staying here");
    co_return;
  }
  // Otherwise the target could replace this scene before the bar is full and the screen black.
  _asyncOperation->AllowActivation(false);
  while (_asyncOperation->Progress() < 0.9f) {
    if (_asyncOperation->Failed()) {
      eng::Log::Error("LoadingSceneManager: building the scene \"" + _sceneToLoad + "\" failed; staying here");
      co_return;
    }
    _fillTarget = _asyncOperation->Progress();
    co_await eng::NextFrame();
  }
  // From 0.9 at speed 2 the rest takes about 0.05 s. The exact test against 1 below can end
  // because the fill lands on its target, not merely near it.
  _fillTarget = 1;
  while (Fill() != 1) co_await eng::NextFrame();
  LoadingComplete();
  co_await eng::Wait(LoadCompleteDelay);
  FadeScreen(true);
  co_await eng::Wait(ExitFadeDuration);
  _asyncOperation->AllowActivation(true);
}

void LoadingSceneManager::LoadingSetup() {
  FadeScreen(false);
  LoadingCompleteAnimation->alpha = 0;
  if (eng::UiImage* fill = ProgressFill()) fill->fillAmount = 0;
  LoadingText->SetText(MenuText("loading.loading", "LOADING"));
}

void LoadingSceneManager::LoadingComplete() {
  // LoadingSetup left its alpha at 0, so it fades in from nothing while the bar and the loading
  // animation fade out.
  LoadingCompleteAnimation->Object().SetActive(true);
  StartSequence(KitFade::FadeCanvasGroup(LoadingProgressBar, 0.1f, 0));
  StartSequence(KitFade::FadeCanvasGroup(LoadingAnimation, 0.1f, 0));
  StartSequence(KitFade::FadeCanvasGroup(LoadingCompleteAnimation, 0.1f, 1));
}

// The entry fade starts from full black. A loading scene without a GUI
// manager's fader still loads its target, only without the fades.
void LoadingSceneManager::FadeScreen(bool toBlack) {
  GUIManagerCat* gui = GUIManagerCat::Instance().Get();
  if (!gui || !gui->Fader) {
    eng::Log::Warning("LoadingSceneManager: the loading scene has no GUI manager with a fader; loading without fades");
    return;
  }
  if (!toBlack) {
    // The entry needs the fader active and black before FaderOn, or there would be no black to
    // fade from.
    gui->Fader->Object().SetActive(true);
    gui->Fader->color = eng::Color::Black();
  }
  gui->FaderOn(toBlack, ExitFadeDuration);
}

eng::UiImage* LoadingSceneManager::ProgressFill() const {
  eng::CanvasGroup* bar = LoadingProgressBar.Get();
  return bar ? bar->Object().Get<eng::UiImage>() : nullptr;
}

float LoadingSceneManager::Fill() const {
  eng::UiImage* fill = ProgressFill();
  // Without a bar the fill counts as full, so LoadAsynchronously does not wait for ever.
  return fill ? fill->fillAmount : 1;
}

void LoadingSceneManager::Bind(eng::TypeBuilder<LoadingSceneManager>& type) {
  NL_FIELD(type, LoadingText);
  NL_FIELD(type, LoadingProgressBar);
  NL_FIELD(type, LoadingAnimation);
  NL_FIELD(type, LoadingCompleteAnimation);
  NL_FIELD(type, ProgressBarSpeed);
  NL_FIELD(type, ExitFadeDuration);
  NL_FIELD(type, LoadCompleteDelay);
  NL_OP(type, LoadingSetup);
  NL_OP(type, LoadingComplete);
}

}  // namespace game
