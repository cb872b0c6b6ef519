/*
 * Turns SDL events into engine input. Handle sends each event to its handler, which passes key and
 * button names to Input and pointer positions, in drawn pixels, to PointerRouter. The handlers
 * record what is held, so a press is passed on once and a release only after its press; ReleaseAll
 * works from the same records. A fullscreen key only sets a flag, which waits for
 * TakeFullscreenToggle.
 */
#include "platform/backend/sdl/SdlInputFeed.h"

#include <algorithm>
#include <string>

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/PointerRouter.h"

namespace eng {

namespace {

// Removes the first match; the result tells a caller whether the press belonging to a release was
// recorded.
template <class T> bool Erase(std::vector<T>& v, const T& x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it == v.end()) return false;
  v.erase(it);
  return true;
}

bool IsEnter(SDL_Keycode k) { return k == SDLK_RETURN || k == SDLK_KP_ENTER; }

}  // namespace

// Controllers still open here are closed through SDL and their held buttons released through
// Input, so both must still be usable. After an earlier CloseControllers there is nothing left to
// do.
SdlInputFeed::~SdlInputFeed() { CloseControllers(); }

// The input module lists the names in SDL's button order.
static_assert(SDL_CONTROLLER_BUTTON_A == 0 && SDL_CONTROLLER_BUTTON_START == 6 &&
              SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14 && SDL_CONTROLLER_BUTTON_MISC1 == 15);

// Gives nullptr for a button outside the list of names; callers skip such a button.
const char* SdlInputFeed::GamepadButtonName(int b) {
  const auto names = GamepadButtonNames();
  return b >= 0 && size_t(b) < names.size() ? names[size_t(b)] : nullptr;
}

// Mouse events come in window points and are multiplied by the first value: at 2 pixels per point,
// (100, 50) becomes (200, 100). Finger events come as fractions of the window and are multiplied
// by the second.
void SdlInputFeed::SetScreen(Vec2 pixelsPerPoint, Vec2 pixels) {
  pixelsPerPoint_ = pixelsPerPoint;
  pixels_ = pixels;
}

// Reading clears the request, so two presses between reads count as one.
bool SdlInputFeed::TakeFullscreenToggle() {
  bool asked = fullscreenToggle_;
  fullscreenToggle_ = false;
  return asked;
}

bool SdlInputFeed::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: KeyDown(e.key); return true;
    case SDL_KEYUP: KeyUp(e.key); return true;
    // For an added controller SDL puts a device index in this field; for a removed one, an
    // instance id.
    case SDL_CONTROLLERDEVICEADDED: ControllerAdded(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: ControllerRemoved(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN: Button(e.cbutton.which, e.cbutton.button, true); return true;
    case SDL_CONTROLLERBUTTONUP: Button(e.cbutton.which, e.cbutton.button, false); return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: Mouse(e); return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: Touch(e.tfinger, e.type); return true;
    default: return false;
  }
}

// ---- keyboard ----

void SdlInputFeed::KeyDown(const SDL_KeyboardEvent& k) {
  // Tested first, so holding F11 down asks for one toggle and not a stream of them.
  if (k.repeat) return;
  SDL_Keycode key = k.keysym.sym;
  if (key == SDLK_F11 || (IsEnter(key) && (k.keysym.mod & KMOD_ALT))) {
    fullscreenToggle_ = true;
    swallowedKeys_.push_back(key);  // its release is the window's too
    return;
  }
  if (std::find(heldKeys_.begin(), heldKeys_.end(), key) != heldKeys_.end()) return;
  heldKeys_.push_back(key);
  Input::PressKey(SDL_GetKeyName(key));
}

void SdlInputFeed::KeyUp(const SDL_KeyboardEvent& k) {
  SDL_Keycode key = k.keysym.sym;
  // Matched by key alone: Alt may come up before Enter, and Enter's release must still be
  // swallowed.
  if (Erase(swallowedKeys_, key)) return;
  if (Erase(heldKeys_, key)) Input::ReleaseKey(SDL_GetKeyName(key));
}

// ---- game controllers ----

void SdlInputFeed::ControllerAdded(int deviceIndex) {
  // Device indices shift as controllers come and go, while the instance id stays and is what later
  // events carry.
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (auto& [known, pad] : pads_)
    if (known == id) return;  // already open (reported again at start-up)
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("input: a gamepad was connected but cannot be used: ") + SDL_GetError());
    return;
  }
  pads_.push_back({id, pad});
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
}

void SdlInputFeed::ControllerRemoved(SDL_JoystickID id) {
  // Held buttons are let go here because a controller that is gone sends no more releases. The
  // index stays put after an erase, since the next entry has moved into its place.
  for (size_t i = 0; i < heldButtons_.size();) {
    if (heldButtons_[i].pad == id) {
      if (const char* name = GamepadButtonName(heldButtons_[i].button)) Input::ReleaseGamepad(name);
      heldButtons_.erase(heldButtons_.begin() + long(i));
    } else {
      ++i;
    }
  }
  for (size_t i = 0; i < pads_.size(); ++i) {
    if (pads_[i].first != id) continue;
    SDL_GameControllerClose(pads_[i].second);
    pads_.erase(pads_.begin() + long(i));
    Log::Info("input: gamepad disconnected");
    return;
  }
}

void SdlInputFeed::Button(SDL_JoystickID pad, int button, bool down) {
  const char* name = GamepadButtonName(button);
  if (!name) return;
  // Held buttons are matched by controller and button together, so a repeated down or an unmatched
  // up changes nothing.
  auto held = std::find_if(heldButtons_.begin(), heldButtons_.end(),
                           [&](const HeldButton& h) { return h.pad == pad && h.button == button; });
  if (down && held == heldButtons_.end()) {
    heldButtons_.push_back({pad, button});
    Input::PressGamepad(name);
  } else if (!down && held != heldButtons_.end()) {
    heldButtons_.erase(held);
    Input::ReleaseGamepad(name);
  }
}

void SdlInputFeed::CloseControllers() {
  while (!pads_.empty()) ControllerRemoved(pads_.back().first);
}

// ---- pointers ----

void SdlInputFeed::Mouse(const SDL_Event& e) {
  // Touches also arrive as mouse events; the fingers are handled as fingers.
  Uint32 which = e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which;
  if (which == SDL_TOUCH_MOUSEID) return;
  PointerRouter& router = PointerRouter::Get();
  if (e.type == SDL_MOUSEMOTION) {
    mouse_ = FromPoints(float(e.motion.x), float(e.motion.y));
    router.Move(PointerHandler::kMouse, mouse_);
    return;
  }
  if (e.button.button != SDL_BUTTON_LEFT) return;
  mouse_ = FromPoints(float(e.button.x), float(e.button.y));
  // The flag drops an up whose down was never passed on or was already cancelled by ReleaseAll.
  if (e.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
    mouseDown_ = true;
    router.Down(PointerHandler::kMouse, mouse_);
  } else if (e.type == SDL_MOUSEBUTTONUP && mouseDown_) {
    mouseDown_ = false;
    router.Up(PointerHandler::kMouse, mouse_);
  }
}

// With fingers 0, 1 and 2 down, lifting 1 frees that number and the next finger gets it. An
// unknown finger gives -2 unless create is set.
int SdlInputFeed::PointerOf(SDL_FingerID id, bool create) {
  for (const Finger& f : fingers_)
    if (f.id == id) return f.pointer;
  if (!create) return -2;
  // The lowest free number, so pointer ids stay small.
  int pointer = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.pointer == pointer; }))
    ++pointer;
  fingers_.push_back({id, pointer});
  return pointer;
}

void SdlInputFeed::Touch(const SDL_TouchFingerEvent& f, Uint32 type) {
  if (f.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, reported again as a finger
  Vec2 at{f.x * pixels_.x, f.y * pixels_.y};
  PointerRouter& router = PointerRouter::Get();
  // Only a down may claim a number; motion or an up from a finger forgotten by ReleaseAll is
  // dropped below.
  int pointer = PointerOf(f.fingerId, type == SDL_FINGERDOWN);
  if (pointer < 0) return;
  if (type == SDL_FINGERDOWN) {
    router.Down(pointer, at);
  } else if (type == SDL_FINGERMOTION) {
    router.Move(pointer, at);
  } else {
    router.Up(pointer, at);
    // Forgotten only after the router has had the up, as this frees the number for another finger.
    std::erase_if(fingers_, [&](const Finger& x) { return x.id == f.fingerId; });
  }
}

// Pointers are cancelled, not lifted. Swallowed keys are just forgotten, since Input never heard
// of their press. Releases that do arrive later find no record and are ignored. Controllers stay
// open, and a waiting fullscreen request is kept.
void SdlInputFeed::ReleaseAll() {
  for (SDL_Keycode key : heldKeys_) Input::ReleaseKey(SDL_GetKeyName(key));
  heldKeys_.clear();
  swallowedKeys_.clear();
  for (const HeldButton& h : heldButtons_)
    if (const char* name = GamepadButtonName(h.button)) Input::ReleaseGamepad(name);
  heldButtons_.clear();
  PointerRouter& router = PointerRouter::Get();
  if (mouseDown_) router.Cancel(PointerHandler::kMouse);
  mouseDown_ = false;
  for (const Finger& f : fingers_) router.Cancel(f.pointer);
  fingers_.clear();
}

}  // namespace eng
