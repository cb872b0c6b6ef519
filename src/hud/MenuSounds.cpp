/*
 * While enabled, it holds the feedback callback shared by the UI buttons and turns each reported
 * action into one sound; an action other than "click" gets the focus sound.
 */
#include "hud/MenuSounds.h"

#include "hud/SoundManager.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiButton.h"

namespace game {

void MenuSounds::OnEnable() {
  eng::Ref<MenuSounds> self(this);
  eng::UiButton::SetFeedback([self](std::string_view action) {
    if (MenuSounds* sounds = self.Get()) sounds->Play(action == "click");
  });
}

void MenuSounds::OnDisable() { eng::UiButton::SetFeedback(nullptr); }

void MenuSounds::Play(bool click) {
  // Without a sound manager the menus work on silently.
  SoundManager* sm = SoundManager::Instance().Get();
  if (!sm) return;
  sm->PlaySound(click ? clickSound : focusSound, eng::Vec3(0, 0, 0));
}

void MenuSounds::Bind(eng::TypeBuilder<MenuSounds>& type) {
  NL_FIELD(type, focusSound);
  NL_FIELD(type, clickSound);
}

}  // namespace game
