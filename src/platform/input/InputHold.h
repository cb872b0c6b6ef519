#pragma once
// An input hold for as long as this object lives (see Input.h): the game's
// named buttons are held back, and the listener hears the keys meanwhile.
#include "platform/input/Input.h"

namespace eng {

class InputHold {
 public:
  InputHold() = default;
  explicit InputHold(Input::KeyListener onKey, std::vector<std::string> letThrough = {},
                     Input::KeyListener onPad = {})
      : token_(Input::BeginHold(std::move(onKey), std::move(letThrough), std::move(onPad))) {}
  static InputHold Begin() { return InputHold(Input::KeyListener{}); }
  ~InputHold() { End(); }
  InputHold(InputHold&& o) noexcept : token_(o.token_) { o.token_ = 0; }
  InputHold& operator=(InputHold&& o) noexcept {
    if (this != &o) {
      End();
      token_ = o.token_;
      o.token_ = 0;
    }
    return *this;
  }
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

  bool Active() const { return token_ != 0; }
  void End() {
    if (token_) Input::EndHold(token_);
    token_ = 0;
  }

 private:
  int token_ = 0;
};

}  // namespace eng
