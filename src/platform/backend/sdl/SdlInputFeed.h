#pragma once
// Feeds SDL's keyboard, game controllers, mouse and touches to the engine:
// keys and controller buttons by name into the named buttons (the input
// settings bind names to buttons), the mouse and each finger into the UI's
// pointer router. The fullscreen keys (F11, Alt+Enter) are taken here and
// never reach the game's buttons.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/base/Math.h"

namespace eng {

class SdlInputFeed {
 public:
  ~SdlInputFeed();
  // Handles an input event; false when it was not one.
  bool Handle(const SDL_Event& e);
  // Screen pixels per window point (above 1 on high-density displays) and the
  // drawn size, for pointer positions.
  void SetScreen(Vec2 pixelsPerPoint, Vec2 pixels);
  // True once after F11 or Alt+Enter.
  bool TakeFullscreenToggle();
  // Lets go of everything held (the window lost focus: the ups would never come).
  void ReleaseAll();
  void CloseControllers();

  // SDL's name of a controller button by position ("South", "Start", ...).
  static const char* GamepadButtonName(int sdlButton);

 private:
  struct HeldButton {
    SDL_JoystickID pad;
    int button;
  };
  struct Finger {
    SDL_FingerID id;
    int pointer;
  };
  void KeyDown(const SDL_KeyboardEvent& k);
  void KeyUp(const SDL_KeyboardEvent& k);
  void ControllerAdded(int deviceIndex);
  void ControllerRemoved(SDL_JoystickID id);
  void Button(SDL_JoystickID pad, int button, bool down);
  void Mouse(const SDL_Event& e);
  void Touch(const SDL_TouchFingerEvent& f, Uint32 type);
  int PointerOf(SDL_FingerID id, bool create);
  Vec2 FromPoints(float x, float y) const { return {x * pixelsPerPoint_.x, y * pixelsPerPoint_.y}; }

  std::vector<SDL_Keycode> heldKeys_, swallowedKeys_;
  std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> pads_;
  std::vector<HeldButton> heldButtons_;
  std::vector<Finger> fingers_;
  Vec2 pixelsPerPoint_{1, 1}, pixels_{1280, 720}, mouse_{0, 0};
  bool mouseDown_ = false;
  bool fullscreenToggle_ = false;
};

}  // namespace eng
