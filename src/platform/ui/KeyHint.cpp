/*
 * Clicks the UiButton on its own object when the named input goes down; an empty or unknown name
 * does nothing.
 */
#include "platform/ui/KeyHint.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UiButton.h"

namespace eng {

void KeyHint::OnUpdate() {
  if (button.empty() || !Input::Known(button) || !Input::ButtonDown(button)) return;
  if (UiButton* b = Get<UiButton>()) b->Click();
}

void KeyHint::Bind(TypeBuilder<KeyHint>& type) { NL_FIELD(type, button); }

}  // namespace eng
