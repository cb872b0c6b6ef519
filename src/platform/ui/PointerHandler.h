#pragma once
// What a component implements to hear pointers (the mouse, each touch) on the
// UI element it sits on, next to Component:
//   class TouchPad : public eng::Component, public eng::PointerHandler { ... };
// Down, enter and exit come to the top-most element under the pointer (or the
// nearest parent of it that has a handler); up comes to the element that took
// that pointer's down, wherever it is released; click follows an up released
// over the same element. The mouse is pointer -1, touches count from 0.
namespace eng {

class PointerHandler {
 public:
  static constexpr int kMouse = -1;
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(int /*pointerId*/) {}
  virtual void OnPointerUp(int /*pointerId*/) {}
  virtual void OnPointerEnter(int /*pointerId*/) {}
  virtual void OnPointerExit(int /*pointerId*/) {}
  virtual void OnPointerClick(int /*pointerId*/) {}
};

}  // namespace eng
