/*
 * Each frame OnUpdate compares the hint's state with two flags: _seen is set at the first showing
 * and never cleared, and _teaching tells whether that showing carries the line. Line builds the
 * text afresh from the device last used and the current binding, so a change of either appears
 * while the hint is still up.
 */
#include "hud/TeachingHint.h"

#include "core/GameManagerCat.h"
#include "core/MenuText.h"
#include "hud/ButtonAnimation.h"
#include "kit/ControlBindings.h"
#include "kit/ControlGlyphs.h"
#include "platform/base/Trace.h"
#include "platform/input/LastInputDevice.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/storage/Settings.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {
std::string TaughtKey(const std::string& button) { return "taught." + button; }
}  // namespace

void TeachingHint::OnStart() {
  if (eng::TextLabel* line = label.Get()) line->Object().SetActive(false);
}

std::string TeachingHint::Line() const {
  const eng::InputDevice device = eng::LastInputDevice::Current();
  // Touch has no key or pad button to name, so its text is used as it is, without filling in {0}.
  if (device == eng::InputDevice::Touch) return MenuText(textKey + "_tap", fallback);
  const bool pad = device == eng::InputDevice::Gamepad;
  const std::string name = ControlBindings::Primary(button, pad ? ControlBindings::Device::Gamepad
                                                                : ControlBindings::Device::Keyboard);
  return FillIn(MenuText(textKey, fallback), "{0}", pad ? ControlGlyphs::PadCap(name) : ControlGlyphs::KeyCap(name));
}

void TeachingHint::OnUpdate() {
  ButtonAnimation* hint = anim.Get();
  const bool on = hint && hint->Enabled();
  if (on && !_seen) {
    _seen = true;  // the first showing in this scene decides
    _teaching = !eng::Settings::HasKey(TaughtKey(button));
    if (_teaching) {
      // Stored as the teaching starts, not when it ends, so a run broken off halfway still counts
      // as taught.
      eng::Settings::SetInt(TaughtKey(button), 1);
      eng::Settings::Save();
    }
  }
  if (on && _teaching) {
    if (eng::TextLabel* line = label.Get()) {
      const std::string text = Line();
      // The text is rebuilt every frame, but a trace is recorded only when it differs from what
      // the label holds.
      if (text != line->Text()) eng::Trace::Record("teach", {{"button", std::string_view(button)}, {"text", std::string_view(text)}});
      line->SetText(text);
      // Paused, or a life lost, the panel or prompt has the screen: the line waits under it.
      const GameManagerCat* game = GameManagerCat::Instance().Get();
      line->Object().SetActive(!game || game->Status() == GameStatus::GameInProgress);
    }
  } else if (_teaching && _seen && !on) {
    _teaching = false;
    if (eng::TextLabel* line = label.Get()) line->Object().SetActive(false);
  }
}

void TeachingHint::Bind(eng::TypeBuilder<TeachingHint>& type) {
  NL_FIELD(type, button);
  NL_FIELD(type, textKey);
  NL_FIELD(type, fallback);
  NL_FIELD(type, anim);
  NL_FIELD(type, label);
}

}  // namespace game
