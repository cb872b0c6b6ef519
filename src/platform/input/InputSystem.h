#pragma once
// Input as a step of the frame: the first step turns the queued presses and
// releases into each named button's edges for the frame.
#include "platform/EngineSystem.h"

namespace eng {

class InputSystem : public EngineSystem {
 public:
  InputSystem();  // starts with every button up
  void PollInput() override;
};

}  // namespace eng
