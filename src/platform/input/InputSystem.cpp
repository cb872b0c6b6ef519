#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/FocusNavigator.h"

namespace eng {

InputSystem::InputSystem() { Input::Reset(); }

// The menus act on the frame's edges before any component sees them.
void InputSystem::PollInput() {
  Input::Poll();
  FocusNavigator::Step();
}

}  // namespace eng
