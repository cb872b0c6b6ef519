#pragma once
// Menus by keys and pad: a focus group on a panel holds the buttons below it.
// The newest active group is the modal one: only its buttons take focus, and
// the navigator (FocusNavigator) moves focus in it with the named buttons
// UiUp, UiDown, UiLeft, UiRight, clicks the focused one with UiSubmit and
// calls the group's back action with UiCancel. The focused button is shown by
// the group's frame object (an amber outline), laid over it every frame.
// A panel that opens on its own (a question at game over) must not take a
// press meant for the game: opened so (OpenedOnItsOwn), nothing is focused
// until a move or a hover picks a button, and for settleSeconds every press
// on it (menu buttons, clicks and touches) is ignored.
//   {"type": "FocusGroup", "fields": {"defaultButton": {"ref": 7, "component": "UiButton"},
//     "onBack": [{"target": {"ref": 9}, "operation": "GoToLevel"}], "frame": {"ref": 12}}}
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiBinding.h"

namespace eng {

class UiButton;

class FocusGroup : public Component {
 public:
  static void Bind(TypeBuilder<FocusGroup>& type);

  Ref<UiButton> defaultButton;   // focused when the group opens; the first button when unset
  std::vector<UiBinding> onBack;  // what Cancel does; nothing when empty
  ObjectRef frame;               // the focus frame, a UI element under the same canvas
  float framePadding = 14;       // reference pixels the frame stands out around the button
  float settleSeconds = 0.5f;    // unscaled seconds, after opening on its own, in which presses are ignored

  // The newest active group, or nullptr (the run: keys go to the game).
  static FocusGroup* Top();

  UiButton* Focused() const;
  void Focus(UiButton* button, bool byPointer = false);  // traced as a "ui" focus record
  bool FocusedByPointer() const { return byPointer_; }  // the last move came from hovering
  // This opening was not asked for (called right after it is shown): no
  // button is focused and presses are ignored for settleSeconds.
  void OpenedOnItsOwn();
  // Still in its first settleSeconds: presses on it are ignored.
  bool Settling() const;
  // Whether the button belongs to an open group that is settling.
  static bool Settling(const UiButton& button);
  void Back();                   // traced as a "ui" back record
  // The buttons of the group that can take focus now.
  void Buttons(std::vector<UiButton*>& out) const;
  // The nearest button from the focused one in a direction (x right, y up), or nullptr.
  UiButton* Neighbour(float dx, float dy) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;  // lays the frame over the focused button, shown while modal

 private:
  static bool Takes(const UiButton& button);
  Ref<UiButton> focused_;
  bool byPointer_ = false;
  uint64_t opened_ = 0;  // when it became active, for the newest-wins rule
  double openedAt_ = 0;  // unscaled time it became active
  bool onItsOwn_ = false;  // this opening was not asked for
};

}  // namespace eng
