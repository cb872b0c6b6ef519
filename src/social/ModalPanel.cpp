#include "social/ModalPanel.h"

#include "platform/scene/TypeRegistry.h"

namespace OrvaneSocial {

void ModalPanel::OnEnable() {
  hold = eng::InputHold([this](std::string_view key, bool down) {
    if (!down || key != "Escape") return;
    auto calls = onEscape;  // a call may hide this panel and end the hold
    for (const eng::UiBinding& call : calls) call.Invoke();
  });
}

void ModalPanel::OnDisable() { hold.End(); }

void ModalPanel::Bind(eng::TypeBuilder<ModalPanel>& type) { NL_FIELD(type, onEscape); }

}  // namespace OrvaneSocial
