/*
 * Runs the bound calls in list order whenever the component is enabled; a binding that fails to
 * invoke is logged as a warning and the rest still run.
 */
#include "platform/ui/EnableBindings.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

void EnableBindings::OnEnable() {
  auto copy = onEnable;  // a call may change the list
  for (const UiBinding& b : copy)
    if (!b.Invoke())
      Log::Warning("ui: the enabling of '" + Name() + "' calls '" + b.operation + "' on an object that is gone",
                   &Object());
}

void EnableBindings::Bind(TypeBuilder<EnableBindings>& type) { NL_FIELD(type, onEnable); }

}  // namespace eng
