#pragma once
// Calls bound in scene data that run each time the object is enabled (shown),
// such as asking a kept singleton to open its panel when a screen appears.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UiBinding.h"

namespace eng {

class EnableBindings : public Component {
 public:
  static void Bind(TypeBuilder<EnableBindings>& type);

  std::vector<UiBinding> onEnable;

  void OnEnable() override;
};

}  // namespace eng
