#include "social/ModalPanel.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/FocusNavigator.h"

namespace OrvaneSocial {

// A panel that is a focus group takes the menu keys itself: they pass its hold.
void ModalPanel::OnEnable() {
  std::vector<std::string> menuKeys;
  if (Get<eng::FocusGroup>()) menuKeys = eng::FocusNavigator::MenuButtons();
  hold = eng::InputHold(
      [this](std::string_view key, bool down) {
        if (!down || key != "Escape") return;
        auto calls = onEscape;  // a call may hide this panel and end the hold
        for (const eng::UiBinding& call : calls) call.Invoke();
      },
      std::move(menuKeys));
}

void ModalPanel::OnDisable() { hold.End(); }

void ModalPanel::Bind(eng::TypeBuilder<ModalPanel>& type) { NL_FIELD(type, onEscape); }

}  // namespace OrvaneSocial
