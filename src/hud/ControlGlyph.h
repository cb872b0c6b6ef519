#pragma once
// The key or pad button that works a control, shown on it for the device in
// use (the last one pressed, LastInputDevice): the key's cap from the active
// bindings on the keyboard (and with the mouse, a desktop's), the pad
// button's picture by its position on a pad, nothing for touch, where the
// control itself is what the player touches. A remapped key shows its new cap
// at once. Each change of what it shows is traced as kind "glyph" (object,
// button, device, shows: the cap's text or the pad button's name, "" for nothing).
//   {"type": "ControlGlyph", "fields": {"button": "Up", "keyBadge": {"ref": 3},
//     "keyLabel": {"ref": 4, "component": "TextLabel"}, "padImage": {"ref": 5, "component": "UiImage"}}}
// Without a keyBadge the label's own object is shown and hidden (a hint line).
#include <cstdint>
#include <string>

#include "platform/input/LastInputDevice.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class TextLabel;
class UiImage;
}  // namespace eng

namespace game {

class ControlGlyph : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<ControlGlyph>& type);

  std::string button;                 // a named button of the input settings
  eng::ObjectRef keyBadge;            // the cap's picture, shown for the keyboard
  eng::Ref<eng::TextLabel> keyLabel;  // the cap's text
  eng::Ref<eng::UiImage> padImage;    // the pad button's picture

  const std::string& Shows() const { return _shows; }

  void OnStart() override;
  void OnUpdate() override;
  void PicturesItShows(std::vector<std::pair<const eng::SceneObject*, std::string>>& out) const override;

 private:
  void Show(eng::InputDevice device, const std::string& name);

  uint64_t _seenChanges = 0;
  bool _shown = false;
  std::string _name;   // the binding shown (a key's or pad button's name)
  std::string _shows;  // what the player reads or sees
  float _badgeWidth = 0;
};

}  // namespace game
