/*
 * Resets the input state on construction and polls it when asked.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"

namespace eng {

InputSystem::InputSystem() { Input::Reset(); }

void InputSystem::PollInput() { Input::Poll(); }

}  // namespace eng
