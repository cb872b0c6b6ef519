/*
 * Hands each UI component's name and Bind function to the one shared TypeRegistry. RegisterUiTypes
 * keeps nothing itself, so a UI component that should be known to the registry under a name needs
 * its own Add call here.
 */
#include "platform/ui/UiTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EnableBindings.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/KeyHint.h"
#include "platform/ui/PointerBindings.h"
#include "platform/ui/PortraitLayout.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace eng {

void RegisterUiTypes() {
  auto& types = TypeRegistry::Get();
  // The name is a string separate from the C++ type, so renaming a class leaves its registered
  // name as it was until the string is changed too.
  types.Add<RectLayout>("RectLayout", &RectLayout::Bind);
  types.Add<Canvas>("Canvas", &Canvas::Bind);
  types.Add<CanvasGroup>("CanvasGroup", &CanvasGroup::Bind);
  types.Add<UiImage>("UiImage", &UiImage::Bind);
  types.Add<TextLabel>("TextLabel", &TextLabel::Bind);
  types.Add<UiButton>("UiButton", &UiButton::Bind);
  types.Add<FocusGroup>("FocusGroup", &FocusGroup::Bind);
  types.Add<KeyHint>("KeyHint", &KeyHint::Bind);
  types.Add<PointerBindings>("PointerBindings", &PointerBindings::Bind);
  types.Add<EnableBindings>("EnableBindings", &EnableBindings::Bind);
  types.Add<PortraitLayout>("PortraitLayout", &PortraitLayout::Bind);
}

}  // namespace eng
