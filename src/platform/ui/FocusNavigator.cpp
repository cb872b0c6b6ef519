/*
 * Turns the frame's menu button edges into calls on the group that FocusGroup::Top returns,
 * consuming each edge it acts on. While that group settles, edges are consumed without effect;
 * otherwise moves are handled first, then submit or cancel. Hovering also ends in Focus, but marks
 * the change as the pointer's.
 */
#include "platform/ui/FocusNavigator.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/UiButton.h"

namespace eng {

namespace {

// Known is asked first, so a name Input does not know simply counts as not pressed.
bool Pressed(const char* name) { return Input::Known(name) && Input::ButtonDown(name); }

struct Move {
  const char* button;
  float dx, dy;
};
constexpr Move kMoves[] = {{"UiUp", 0, 1}, {"UiDown", 0, -1}, {"UiLeft", -1, 0}, {"UiRight", 1, 0}};
constexpr const char* kSubmit = "UiSubmit";
constexpr const char* kCancel = "UiCancel";

}  // namespace

void FocusSystem::PollInput() { FocusNavigator::Step(); }

void FocusNavigator::Step() {
  FocusGroup* group = FocusGroup::Top();
  if (!group) return;
  if (group->Settling()) {
    // Presses meant for what was there before it: they go nowhere.
    for (const std::string& name : MenuButtons())
      if (Pressed(name.c_str())) Input::Consume(name);
    return;
  }
  // The group shows its focus from the first frame on.
  if (UiButton* first = group->Focused()) group->Focus(first);
  for (const Move& m : kMoves) {
    if (!Pressed(m.button)) continue;
    Input::Consume(m.button);
    // Neighbour starts from the current focus, so Up and Right in one frame make two steps, in
    // table order. With no neighbour the focus stays, though the edge is already consumed.
    if (UiButton* next = group->Neighbour(m.dx, m.dy)) group->Focus(next);
  }
  if (Pressed(kSubmit)) {
    Input::Consume(kSubmit);
    if (UiButton* focused = group->Focused()) focused->Click();
  } else if (Pressed(kCancel)) {
    Input::Consume(kCancel);
    group->Back();
  }
}

const std::vector<std::string>& FocusNavigator::MenuButtons() {
  // Built once from kMoves, so a direction added there is also swallowed while a group settles.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Move& m : kMoves) all.emplace_back(m.button);
    all.emplace_back(kSubmit);
    all.emplace_back(kCancel);
    return all;
  }();
  return names;
}

void FocusNavigator::Hovered(UiButton& button) {
  FocusGroup* group = FocusGroup::Top();
  if (group && !group->Settling() && button.Object().IsDescendantOf(&group->Object())) group->Focus(&button, true);
}

}  // namespace eng
