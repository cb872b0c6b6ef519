/*
 * Forwards each pointer event to its own list of scene-bound calls. Run invokes them in order, and
 * a failed call is logged with the event's name without stopping the rest.
 */
#include "platform/ui/PointerBindings.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace eng {

void PointerBindings::Run(const std::vector<UiBinding>& calls, const char* event) {
  auto copy = calls;  // a call may change the list
  for (const UiBinding& b : copy)
    if (!b.Invoke())
      Log::Warning("ui: the pointer " + std::string(event) + " of '" + Name() + "' calls '" + b.operation +
                       "' on an object that is gone",
                   &Object());
}

// The pointer id is dropped in all five hooks, so the mouse and every touch run the same calls.
void PointerBindings::OnPointerDown(int) { Run(onDown, "down"); }
void PointerBindings::OnPointerUp(int) { Run(onUp, "up"); }
void PointerBindings::OnPointerEnter(int) { Run(onEnter, "enter"); }
void PointerBindings::OnPointerExit(int) { Run(onExit, "exit"); }
void PointerBindings::OnPointerClick(int) { Run(onClick, "click"); }

void PointerBindings::Bind(TypeBuilder<PointerBindings>& type) {
  NL_FIELD(type, onDown);
  NL_FIELD(type, onUp);
  NL_FIELD(type, onEnter);
  NL_FIELD(type, onExit);
  NL_FIELD(type, onClick);
}

}  // namespace eng
