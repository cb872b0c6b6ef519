#pragma once
// Pointer events of a UI element bound in scene data: each list of calls runs
// when the element's pointer goes down, goes up, enters, exits or clicks.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiBinding.h"

namespace eng {

class PointerBindings : public Component, public PointerHandler {
 public:
  static void Bind(TypeBuilder<PointerBindings>& type);

  std::vector<UiBinding> onDown, onUp, onEnter, onExit, onClick;

  void OnPointerDown(int pointerId) override;
  void OnPointerUp(int pointerId) override;
  void OnPointerEnter(int pointerId) override;
  void OnPointerExit(int pointerId) override;
  void OnPointerClick(int pointerId) override;

 private:
  void Run(const std::vector<UiBinding>& calls, const char* event);
};

}  // namespace eng
