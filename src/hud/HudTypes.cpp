/*
 * Adds each HUD component to the one type registry under a text name, together with the static
 * Bind function that lists what the registry may reach in it. A new component needs its include
 * and its own Add line here, since nothing in this code finds types by itself.
 */
#include "hud/HudTypes.h"

#include "hud/BackgroundMusic.h"
#include "hud/ButtonAnimation.h"
#include "hud/ControlGlyph.h"
#include "hud/FinalReport.h"
#include "hud/GUIManagerCat.h"
#include "hud/HudTextSize.h"
#include "hud/MenuSounds.h"
#include "hud/PanelControl.h"
#include "hud/PauseOnFocusLoss.h"
#include "hud/PersistentBackgroundMusic.h"
#include "hud/ShowInStatus.h"
#include "hud/SoundButton.h"
#include "hud/SoundManager.h"
#include "hud/TeachingHint.h"
#include "hud/UI_Lives.h"
#include "platform/scene/TypeRegistry.h"

namespace game {

void RegisterHudTypes() {
  auto& types = eng::TypeRegistry::Get();
  types.Add<GUIManagerCat>("GUIManagerCat", &GUIManagerCat::Bind);
  types.Add<UI_Lives>("UI_Lives", &UI_Lives::Bind);
  types.Add<HudTextSize>("HudTextSize", &HudTextSize::Bind);
  types.Add<ControlGlyph>("ControlGlyph", &ControlGlyph::Bind);
  types.Add<FinalReport>("FinalReport", &FinalReport::Bind);
  types.Add<ButtonAnimation>("ButtonAnimation", &ButtonAnimation::Bind);
  types.Add<TeachingHint>("TeachingHint", &TeachingHint::Bind);
  types.Add<PanelControl>("PanelControl", &PanelControl::Bind);
  types.Add<ShowInStatus>("ShowInStatus", &ShowInStatus::Bind);
  types.Add<PauseOnFocusLoss>("PauseOnFocusLoss", &PauseOnFocusLoss::Bind);
  types.Add<SoundManager>("SoundManager", &SoundManager::Bind);
  types.Add<BackgroundMusic>("BackgroundMusic", &BackgroundMusic::Bind);
  // This type derives from a singleton base that merely takes BackgroundMusic as a parameter, so
  // the entry above does not cover it.
  types.Add<PersistentBackgroundMusic>("PersistentBackgroundMusic", &PersistentBackgroundMusic::Bind);
  types.Add<SoundButton>("SoundButton", &SoundButton::Bind);
  types.Add<MenuSounds>("MenuSounds", &MenuSounds::Bind);
}

}  // namespace game
