/*
 * Keeps the stored setting, the manager's two switches and the button's picture in step. The
 * stored value decides: a click saves the new state first and then runs the same CheckStatus as
 * the start, which reads it back into the manager and picks the picture. OnStart has to run first,
 * because it fetches the manager that the other methods use without a check.
 */
#include "hud/SoundButton.h"

#include "hud/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/Settings.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace game {

namespace {
constexpr const char* kSoundOnKey = "soundOn";
}

void SoundButton::OnStart() {
  sm = SoundManager::Instance();
  button = Get<eng::UiButton>();
  CheckStatus();
}

void SoundButton::CheckStatus() {
  // Anything but 1 counts as off, so a damaged value silences rather than blares.
  bool soundOn = eng::Settings::GetInt(kSoundOnKey, 1) == 1;
  sm->MusicOn = soundOn;
  sm->SfxOn = soundOn;
  if (sm->MusicOn && sm->SfxOn) {
    ShowSprite(on);
    return;
  }
  // Only the off state touches the music here; starting it again is left to Switch.
  if (eng::AudioSource* music = sm->GetBackgroundMusic()) music->Stop();
  ShowSprite(off);
}

void SoundButton::Switch() {
  sm->MusicOn = !sm->MusicOn;
  sm->SfxOn = sm->MusicOn;
  // Has to be written before CheckStatus runs, since that sets both switches from the stored value
  // and would otherwise undo the click.
  eng::Settings::SetInt(kSoundOnKey, sm->MusicOn ? 1 : 0);
  eng::Settings::Save();
  if (sm->MusicOn) {
    if (eng::AudioSource* music = sm->GetBackgroundMusic()) music->Play();
  }
  CheckStatus();
}

// The button's picture is the image on its own object.
void SoundButton::ShowSprite(const eng::SpriteRef& sprite) {
  eng::SceneObject& holder = button ? button->Object() : Object();
  if (auto* image = holder.Get<eng::UiImage>()) image->sprite = sprite;
}

void SoundButton::Bind(eng::TypeBuilder<SoundButton>& type) {
  NL_FIELD(type, on);
  NL_FIELD(type, off);
  NL_OP(type, Switch);
  NL_OP(type, CheckStatus);
}

}  // namespace game
