#pragma once
// Button handlers that open, close or switch a panel.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class PanelControl : public eng::Component {
 public:
  static void Bind(eng::TypeBuilder<PanelControl>& type);

  eng::ObjectRef panel;

  void Open();
  void Close();
  // Opens the panel when it is not active in the hierarchy, closes it otherwise.
  void Switch();
};

}  // namespace game
