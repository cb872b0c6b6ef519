/*
 * Words a prompt for the input device last used, by joining the base key and a device ending into
 * the text key of the label beside it. It does so at start, on each showing and whenever the
 * device change counter has moved.
 */
#include "localization/DevicePrompt.h"

#include "localization/TranslatedTextSocial.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace OrvaneSocial {

void DevicePrompt::Bind(eng::TypeBuilder<DevicePrompt>& type) { NL_FIELD(type, key); }

std::string_view DevicePrompt::Ending(eng::InputDevice device) {
  switch (device) {
    case eng::InputDevice::Touch: return "_tap";
    case eng::InputDevice::Mouse: return "_click";
    case eng::InputDevice::Keyboard: return "_key";
    case eng::InputDevice::Gamepad: return "_pad";
  }
  // Reached only by a value outside the cases above, which gets the keyboard's wording.
  return "_key";
}

void DevicePrompt::OnStart() {
  if (!_label) eng::Log::Warning("DevicePrompt: no TranslatedTextSocial beside it; \"" + key + "\" stays", &Object());
  Apply();
}

// Each showing is worded afresh, so a prompt shown for the first time never
// shows a frame of another device's words.
void DevicePrompt::OnEnable() { Apply(); }

void DevicePrompt::OnUpdate() {
  if (eng::LastInputDevice::Changes() != _seenChanges) Apply();
}

void DevicePrompt::Apply() {
  // Noted before the early returns, so a prompt without a label does not search again every frame.
  _seenChanges = eng::LastInputDevice::Changes();
  if (!_label) _label = Object().Get<TranslatedTextSocial>();
  if (!_label) return;
  std::string wanted = key + std::string(Ending(eng::LastInputDevice::Current()));
  // With the key "jump", a gamepad asks for "jump_pad"; a label that already has it is not
  // refreshed.
  if (_label->key == wanted) return;
  _label->key = std::move(wanted);
  _label->UpdateText();
}

}  // namespace OrvaneSocial
