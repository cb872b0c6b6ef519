#include "player/TouchZone.h"

#include "platform/base/Trace.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "player/InputManagerCat.h"

namespace game {

void TouchZone::OnStart() {
  SetMessageNames();
  if (!SendDownEvent) OnPointerDownAction.clear();
  if (!SendUpEvent) OnPointerUpAction.clear();
  if (!SendPressedEvent) OnPointerPressedAction.clear();
}

// The router's handlers are named after the button: "MainActionButtonDown",
// "MainActionButtonUp", "MainActionButtonPressed" and so on. A binding
// outside the six buttons leaves the names unset.
void TouchZone::SetMessageNames() {
  const int binding = int(TouchZoneBinding);
  if (binding < 0 || binding >= int(std::size(eng::EnumNames<TouchZoneActions>::kNames))) return;
  const std::string button = eng::EnumNames<TouchZoneActions>::kNames[binding];
  OnPointerDownAction = button + "ButtonDown";
  OnPointerUpAction = button + "ButtonUp";
  OnPointerPressedAction = button + "ButtonPressed";
}

void TouchZone::OnUpdate() { OnPointerPressed(); }

// Several fingers on one zone share one flag: the first release clears it.
void TouchZone::OnPointerDown(int /*pointerId*/) {
  _zonePressed = true;
  if (OnPointerDownAction.empty()) return;
  // A touch on a zone reaches the router by name, past the button queue: the
  // trace says which zone took it.
  eng::Trace::Record("touch", {{"zone", std::string_view(Object().Name())}, {"action", std::string_view(OnPointerDownAction)}});
  Send(OnPointerDownAction);
}

void TouchZone::OnPointerUp(int /*pointerId*/) {
  _zonePressed = false;
  if (!OnPointerUpAction.empty()) Send(OnPointerUpAction);
}

void TouchZone::OnPointerPressed() {
  if (_zonePressed && !OnPointerPressedAction.empty()) Send(OnPointerPressedAction);
}

// A name that no component of the router's object answers is an error in the log.
void TouchZone::Send(const std::string& message) {
  eng::SceneObject& router = InputManagerCat::Instance()->Object();
  router.GetWorld().SendMessage(router, message);
}

void TouchZone::Bind(eng::TypeBuilder<TouchZone>& type) {
  NL_FIELD(type, TouchZoneBinding);
  NL_FIELD(type, SendDownEvent);
  NL_FIELD(type, SendUpEvent);
  NL_FIELD(type, SendPressedEvent);
  NL_OP(type, OnPointerPressed);
}

}  // namespace game
