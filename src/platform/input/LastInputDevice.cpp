/*
 * Keeps the last used device in the running engine's InputState, with a guess standing in until
 * the first press. Use records a press and SetGuess a guess, and both go through Set, which counts
 * the changes.
 */
#include "platform/input/LastInputDevice.h"

#include "platform/base/Service.h"
#include "platform/input/Input.h"

namespace eng {

namespace {

// Without a running engine (a backend opening before it) there is nothing to
// tell and the keyboard is the answer.
InputState::DeviceState* S() {
  InputState* input = ServiceSlot<InputState>::Find();
  return input ? &input->device : nullptr;
}

void Set(InputState::DeviceState& s, InputDevice device) {
  // A repeated device is no change: from Keyboard, the calls Keyboard, Gamepad, Gamepad raise the
  // count by one.
  if (s.current == device) return;
  s.current = device;
  ++s.changes;
}

}  // namespace

std::string_view InputDeviceName(InputDevice device) {
  switch (device) {
    case InputDevice::Keyboard: return "keyboard";
    case InputDevice::Gamepad: return "gamepad";
    case InputDevice::Mouse: return "mouse";
    case InputDevice::Touch: return "touch";
  }
  return "keyboard";
}

InputDevice LastInputDevice::Current() { return S() ? S()->current : InputDevice::Keyboard; }
bool LastInputDevice::Used() { return S() && S()->used; }
uint64_t LastInputDevice::Changes() { return S() ? S()->changes : 0; }

void LastInputDevice::Use(InputDevice device) {
  if (InputState::DeviceState* s = S()) {
    // Set even when the device equals the guess, so a later SetGuess cannot replace it.
    s->used = true;
    Set(*s, device);
  }
}

void LastInputDevice::SetGuess(InputDevice device) {
  InputState::DeviceState* s = S();
  if (s && !s->used) Set(*s, device);
}

}  // namespace eng
