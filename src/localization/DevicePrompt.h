#pragma once
// Words a prompt for the control in use: the translated label on its object
// shows `key` + "_tap", "_click", "_key" or "_pad" as the last input device
// is a touch, the mouse, the keyboard or a gamepad, and changes with it (a
// player who clicks reads "CLICK TO PLAY AGAIN", one who then presses a key
// reads "PRESS SPACE TO PLAY AGAIN"). The label's own key names one of the
// four, so the label is right before this component's first frame too.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/LastInputDevice.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
template <class T> class TypeBuilder;
}  // namespace eng

namespace OrvaneSocial {

class TranslatedTextSocial;

class DevicePrompt : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<DevicePrompt>& type);

  std::string key;  // the prompt's keys without the device's ending

  // "_tap", "_click", "_key" or "_pad".
  static std::string_view Ending(eng::InputDevice device);

  void OnStart() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Apply();
  eng::Ref<TranslatedTextSocial> _label;
  uint64_t _seenChanges = 0;
};

}  // namespace OrvaneSocial
