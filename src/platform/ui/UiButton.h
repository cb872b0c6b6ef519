#pragma once
// A clickable UI element. Listeners come from code or from scene bindings
// (target object, operation name, optional argument), called in that order.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/OpArg.h"
#include "platform/scene/Ref.h"

namespace eng {

struct UiBinding {
  ObjectRef target;
  std::string operation;
  OpArg argument;
};

class UiButton : public Component {
 public:
  bool interactable = true;
  std::vector<UiBinding> onClick;
  void AddClickListener(std::function<void()> listener);
  void Click();  // what a press and release on the button does

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace eng
