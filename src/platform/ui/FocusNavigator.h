#pragma once
// Reads the menu buttons (UiUp, UiDown, UiLeft, UiRight, UiSubmit, UiCancel)
// right after the input poll and acts on the modal focus group. An edge it
// acts on is the menu's: the buttons that the same key or pad button pressed
// in that frame see no down edge. With no active group it does nothing and
// every key reaches the game.
#include <string>
#include <vector>

#include "platform/EngineSystem.h"

namespace eng {

class UiButton;

// The navigator as a step of the frame, added right after the input system:
// the menus act on the frame's edges before any component sees them.
class FocusSystem : public EngineSystem {
 public:
  void PollInput() override;
};

class FocusNavigator {
 public:
  static void Step();
  // A pointer entered a button: it takes the focus in its group.
  static void Hovered(UiButton& button);
  // The named buttons the navigator reads: what a panel that is a focus group
  // lets through its input hold.
  static const std::vector<std::string>& MenuButtons();
};

}  // namespace eng
