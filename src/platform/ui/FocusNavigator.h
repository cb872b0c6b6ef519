#pragma once
// Reads the menu buttons (UiUp, UiDown, UiLeft, UiRight, UiSubmit, UiCancel)
// right after the input poll and acts on the modal focus group. An edge it
// acts on is the menu's: the buttons that the same key or pad button pressed
// in that frame see no down edge. With no active group it does nothing and
// every key reaches the game.
namespace eng {

class UiButton;

class FocusNavigator {
 public:
  static void Step();
  // A pointer entered a button: it takes the focus in its group.
  static void Hovered(UiButton& button);
};

}  // namespace eng
