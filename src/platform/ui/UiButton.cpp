#include "platform/ui/UiButton.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace eng {

void UiButton::AddClickListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
void UiButton::RemoveAllClickListeners() { listeners_.clear(); }

namespace {
// One hook shared by all buttons; as a local static it is built on first use, so it can be set at
// any point of start-up.
std::function<void(std::string_view)>& FeedbackHook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}
}  // namespace

void UiButton::SetFeedback(std::function<void(std::string_view action)> feedback) {
  FeedbackHook() = std::move(feedback);
}

void UiButton::Feedback(std::string_view action) {
  // Calling an empty std::function throws, so with no hook set this does nothing.
  if (FeedbackHook()) FeedbackHook()(action);
}

void UiButton::Click() {
  if (!interactable || !ActiveAndEnabled()) return;
  Trace::Record("ui", {{"action", "click"}, {"object", std::string_view(Name())}});
  Feedback("click");
  // A listener may add or remove listeners: call the ones there were.
  auto listeners = listeners_;
  for (auto& listener : listeners) World::Current().Guarded(*this, "click listener", listener);
  // Copied like the listeners, since an operation may change onClick while the loop runs.
  auto bindings = onClick;
  for (const UiBinding& b : bindings) {
    if (!b.Invoke())
      Log::Warning("ui: the button '" + Name() + "' calls '" + b.operation + "' on an object that is gone", &Object());
  }
}

// The order is the priority: disabled beats pressed, and pressed beats hovered. With two pointers
// down, lifting one leaves pressing_ at 1 and the pressed tint on.
Color UiButton::Tint() const {
  if (!interactable) return disabledTint;
  if (pressing_ > 0) return pressedTint;
  if (hovering_ > 0) return hoverTint;
  return Color::White();
}

void UiButton::OnPointerDown(int) {
  ++pressing_;
  // A press on a panel that has just opened was meant for what was there.
  downWhileSettling_ = FocusGroup::Settling(*this);
}
void UiButton::OnPointerUp(int) {
  if (pressing_ > 0) --pressing_;
}
void UiButton::OnPointerEnter(int) {
  ++hovering_;
  FocusNavigator::Hovered(*this);
}
void UiButton::OnPointerExit(int) {
  if (hovering_ > 0) --hovering_;
}
void UiButton::OnPointerClick(int) {
  if (downWhileSettling_) {
    downWhileSettling_ = false;
    return;
  }
  Click();
}

// Clears what was held, so the button does not come back with an old pressed or hover tint.
void UiButton::OnDisable() {
  pressing_ = 0;
  hovering_ = 0;
}

void UiButton::Bind(TypeBuilder<UiButton>& type) {
  NL_FIELD(type, interactable);
  NL_FIELD(type, onClick);
  NL_FIELD(type, hoverTint);
  NL_FIELD(type, pressedTint);
  NL_FIELD(type, disabledTint);
  NL_OP(type, Click);
}

}  // namespace eng
