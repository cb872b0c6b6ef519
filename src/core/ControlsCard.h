#pragma once
// The card of a level's controls (the street's: jump, the three shields,
// pause), each with the key or pad button of the device in use (ControlGlyph
// on its rows). It shows by itself at the level's first countdown on this
// install (its seenKey is stored then), over the level and without holding
// anything back, and the first press of any kind takes it away (that press
// still acts), as do a lost life and the game over, whose prompts it must not
// cover. The pause panel's CONTROLS shows it again: there it is a panel
// of its own, and the press that closes it does nothing else.
#include <cstdint>
#include <string>

#include "platform/input/InputHold.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class UiImage;
}

namespace game {

class ControlsCard : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<ControlsCard>& type);

  eng::ObjectRef panel;   // the card
  eng::ObjectRef footer;  // "press any key to start", for the device in use: shown at the countdown only
  eng::Ref<eng::UiImage> dim;  // takes the pointers only while the card is a panel
  // The setting that says this level's card was seen. The street's card keeps
  // the first name, so settings stored before levels had cards of their own
  // keep meaning the street's; another level's card names its own.
  std::string seenKey = "controlsCardSeen";

  bool Shown() const;
  void Show();  // again, from the pause panel
  void Hide();

  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Open(bool modal);
  static bool RunStopped();
  bool _checked = false;
  uint64_t _buttonPresses = 0, _pointerPresses = 0;
  eng::InputHold _hold;
};

}  // namespace game
