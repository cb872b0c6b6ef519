#pragma once
// An on-screen touch area standing for one of the six named buttons: touching
// and releasing it call the input router's handlers by name, so a touch and a
// key press take the same path.
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/PointerHandler.h"

namespace game {

class TouchZone : public eng::Component, public eng::PointerHandler {
 public:
  enum class TouchZoneActions : int32_t { MainAction = 0, Pause = 1, Left = 2, Right = 3, Up = 4, Down = 5 };

  TouchZoneActions TouchZoneBinding = TouchZoneActions::MainAction;
  bool SendDownEvent = true;
  bool SendUpEvent = true;
  bool SendPressedEvent = false;  // the held message every frame while touched

  // Message names, fixed on the first frame; empty means unset.
  std::string OnPointerDownAction;
  std::string OnPointerUpAction;
  std::string OnPointerPressedAction;

  bool ZonePressed() const { return _zonePressed; }

  void OnStart() override;
  void OnUpdate() override;
  void OnPointerDown(int pointerId) override;
  void OnPointerUp(int pointerId) override;
  // Sends the held message while the zone is touched; also run every frame.
  void OnPointerPressed();

  static void Bind(eng::TypeBuilder<TouchZone>& type);

 private:
  void SetMessageNames();
  void Send(const std::string& message);

  bool _zonePressed = false;
};

}  // namespace game

template <> struct eng::EnumNames<game::TouchZone::TouchZoneActions> {
  static constexpr bool kDefined = true;
  static constexpr const char* kNames[] = {"MainAction", "Pause", "Left", "Right", "Up", "Down"};
};
