#pragma once
// A panel over the game: while its object is shown the game's named buttons
// are held back (the panel's dim layer takes the pointers), and Escape runs
// onEscape (empty: Escape does nothing, as for a question that needs an answer).
// With a FocusGroup on the same object the panel is a menu: the menu buttons
// pass the hold to its group, whose back action is then the one to use for
// Escape (onEscape would act a second time).
#include <vector>

#include "platform/input/InputHold.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiBinding.h"

namespace OrvaneSocial {

class ModalPanel : public eng::Component {
 public:
  std::vector<eng::UiBinding> onEscape;

  void OnEnable() override;
  void OnDisable() override;

  static void Bind(eng::TypeBuilder<ModalPanel>& type);

 private:
  eng::InputHold hold;
};

}  // namespace OrvaneSocial
