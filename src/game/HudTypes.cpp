/*
 * Describes the view and sound components to the type registry: a name for each type, then its
 * fields and operations as pairs of a name and a member pointer. RegisterHudTypes runs the groups
 * one after another. The quoted names are plain strings, so renaming a C++ member does not change
 * them, and a new member stays unknown to the registry until it is added here.
 */
#include "game/HudTypes.h"

#include "core/LoadingSceneManager.h"
#include "hud/BackgroundMusic.h"
#include "hud/ButtonAnimation.h"
#include "hud/FinalReport.h"
#include "hud/PanelControl.h"
#include "hud/PauseOnFocusLoss.h"
#include "hud/PersistentBackgroundMusic.h"
#include "hud/SoundButton.h"
#include "hud/SoundManager.h"
#include "hud/UI_Lives.h"
#include "platform/render/Camera.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "world/CameraBehavior.h"
#include "world/CameraBehaviorEx.h"
#include "world/CameraSizer.h"

namespace game {

namespace {

void RegisterLivesWidget() {
  // The lambda takes its builder as auto, so the type comes from the class given to Add; Field
  // returns something to chain on, which lets one statement list them all.
  eng::TypeRegistry::Get().Add<UI_Lives>("UI_Lives", [](auto& type) {
    type.Field("LivesText", &UI_Lives::LivesText)
        .Field("ToNextLife", &UI_Lives::ToNextLife)
        .Field("Bird", &UI_Lives::Bird)
        .Field("fontAnimationTime", &UI_Lives::fontAnimationTime)
        .Field("normalFontSize", &UI_Lives::normalFontSize)
        .Field("maxFontSize", &UI_Lives::maxFontSize)
        .Field("normalFontAlpha", &UI_Lives::normalFontAlpha)
        .Field("targetFontAlpha", &UI_Lives::targetFontAlpha)
        .Field("percentAnimationTime", &UI_Lives::percentAnimationTime)
        .Field("normalPercentAlpha", &UI_Lives::normalPercentAlpha)
        .Field("targetPercentAlpha", &UI_Lives::targetPercentAlpha)
        .Field("prevLives", &UI_Lives::prevLives);
    type.Op("SetLives", &UI_Lives::SetLives).Op("SetPercent", &UI_Lives::SetPercent);
  });
}

void RegisterHudHelpers() {
  eng::TypeRegistry::Get().Add<FinalReport>("FinalReport", [](auto& type) {
    type.Field("text", &FinalReport::text).Field("suffixx", &FinalReport::suffixx);
  });
  // currentTime and increasing are registered beside the time and alpha limits, so the registry
  // sees the animation's current position as well as its settings.
  eng::TypeRegistry::Get().Add<ButtonAnimation>("ButtonAnimation", [](auto& type) {
    type.Field("image", &ButtonAnimation::image)
        .Field("animationState", &ButtonAnimation::animationState)
        .Field("animationTime", &ButtonAnimation::animationTime)
        .Field("animationMaxAlpha", &ButtonAnimation::animationMaxAlpha)
        .Field("animationMinAlpha", &ButtonAnimation::animationMinAlpha)
        .Field("currentTime", &ButtonAnimation::currentTime)
        .Field("increasing", &ButtonAnimation::increasing);
  });
  eng::TypeRegistry::Get().Add<PanelControl>("PanelControl", [](auto& type) {
    type.Field("panel", &PanelControl::panel);
    type.Op("Open", &PanelControl::Open).Op("Close", &PanelControl::Close).Op("Switch", &PanelControl::Switch);
  });
  // With no fields or operations to list, the name alone is passed; the type still needs this call
  // to be in the registry.
  eng::TypeRegistry::Get().Add<PauseOnFocusLoss>("PauseOnFocusLoss");
}

void RegisterSound() {
  eng::TypeRegistry::Get().Add<SoundManager>("SoundManager", [](auto& type) {
    type.Field("MusicOn", &SoundManager::MusicOn)
        .Field("SfxOn", &SoundManager::SfxOn)
        .Field("MusicVolume", &SoundManager::MusicVolume)
        .Field("SfxVolume", &SoundManager::SfxVolume);
  });
  eng::TypeRegistry::Get().Add<BackgroundMusic>("BackgroundMusic", [](auto& type) {
    type.Field("SoundClip", &BackgroundMusic::SoundClip);
  });
  // No base is named here, so SoundClip is registered for this type in its own right and not taken
  // over from BackgroundMusic.
  eng::TypeRegistry::Get().Add<PersistentBackgroundMusic>("PersistentBackgroundMusic", [](auto& type) {
    type.Field("SoundClip", &PersistentBackgroundMusic::SoundClip);
  });
  eng::TypeRegistry::Get().Add<SoundButton>("SoundButton", [](auto& type) {
    type.Field("on", &SoundButton::on).Field("off", &SoundButton::off);
    type.Op("Switch", &SoundButton::Switch).Op("CheckStatus", &SoundButton::CheckStatus);
  });
}

// Member pointers are taken through C, so a class passed here must have each of these members
// under the same name, or the call does not compile. CameraBehavior is the one class that uses it
// below.
template <class C>
void CameraFields(eng::TypeBuilder<C>& type) {
  type.Field("MinimumZoom", &C::MinimumZoom)
      .Field("MinimumZoomOrthographic", &C::MinimumZoomOrthographic)
      .Field("MaximumZoom", &C::MaximumZoom)
      .Field("MaximumZoomOrthographic", &C::MaximumZoomOrthographic)
      .Field("FollowsPlayerX", &C::FollowsPlayerX)
      .Field("FollowsPlayerY", &C::FollowsPlayerY)
      .Field("FollowsPlayerZ", &C::FollowsPlayerZ)
      .Field("CameraSpeed", &C::CameraSpeed)
      .Field("CameraCanOnlyMoveWithinBounds", &C::CameraCanOnlyMoveWithinBounds)
      .Field("BottomLeftBounds", &C::BottomLeftBounds)
      .Field("TopRightBounds", &C::TopRightBounds);
  type.Op("Initialize", &C::Initialize).Op("ResetCamera", &C::ResetCamera).Op("GetLevelBounds", &C::GetLevelBounds);
}

void RegisterCameras() {
  eng::TypeRegistry::Get().Add<CameraBehavior>("CameraBehavior", [](auto& type) { CameraFields(type); });
  // The second template argument names the base, which the line above has just registered; keep
  // that order. Only the added RefCameraSize is listed, since the shared camera fields were
  // registered with CameraBehavior.
  eng::TypeRegistry::Get().Add<CameraBehaviorEx, CameraBehavior>("CameraBehaviorEx", [](auto& type) {
    type.Field("RefCameraSize", &CameraBehaviorEx::RefCameraSize);
  });
  // This RefCameraSize belongs to CameraSizer; nothing here ties it to the field of the same name
  // in CameraBehaviorEx, so the two are set separately.
  eng::TypeRegistry::Get().Add<CameraSizer>("CameraSizer", [](auto& type) {
    type.Field("RefAspectRatio", &CameraSizer::RefAspectRatio).Field("RefCameraSize", &CameraSizer::RefCameraSize);
  });
}

void RegisterLoadingScreen() {
  using L = LoadingSceneManager;
  // Lists the same seven fields and two operations as LoadingSceneManager::Bind, without calling
  // it, so a change to one list has to be made in the other to keep them equal. The static scene
  // names are not registered, as they belong to the class and not to one component.
  eng::TypeRegistry::Get().Add<L>("LoadingSceneManager", [](auto& type) {
    type.Field("LoadingText", &L::LoadingText)
        .Field("LoadingProgressBar", &L::LoadingProgressBar)
        .Field("LoadingAnimation", &L::LoadingAnimation)
        .Field("LoadingCompleteAnimation", &L::LoadingCompleteAnimation)
        .Field("ProgressBarSpeed", &L::ProgressBarSpeed)
        .Field("ExitFadeDuration", &L::ExitFadeDuration)
        .Field("LoadCompleteDelay", &L::LoadCompleteDelay);
    type.Op("LoadingSetup", &L::LoadingSetup).Op("LoadingComplete", &L::LoadingComplete);
  });
}

}  // namespace

// The one base and derived pair sits inside RegisterCameras, so no group here names a base that
// another group registers.
void RegisterHudTypes() {
  RegisterLivesWidget();
  RegisterHudHelpers();
  RegisterSound();
  RegisterCameras();
  RegisterLoadingScreen();
}

}  // namespace game
