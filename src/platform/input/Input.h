#pragma once
// Named buttons ("Pause", "MainAction", "Left", "Right", "Up", "Down") from the
// input settings; per frame each has went down, went up and held. A down and
// an up in the same frame give both edges (down first) and no hold.
//
// Sources (keyboard, gamepad, touch zones, the --input script) report presses
// and releases; they queue until the next input poll (InputSystem, the first
// step of the frame) turns them into that frame's edges. Two sources holding
// one button keep it held until both let go. Steady frames allocate nothing.
//
// An input hold (a modal panel, an advert over the game) holds back every
// named button: while one is on, the buttons read as up and give no edges,
// and a button pressed under the hold stays silent until it is let go, so
// neither the press nor its release reaches the game. The newest hold may
// look at the keys pressed meanwhile (an advert closes on Escape or Enter).
// A hold may let some buttons through (a panel that is a menu lets the menu
// buttons reach its focus group); a button passes only when every hold on
// lets it through, so an advert over such a panel still holds it back.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/input/LastInputDevice.h"

namespace eng {

// Where a press or release came from, as a listener hears it.
enum class InputSource { Button, Key, Gamepad };
using InputSourceListener = std::function<void(InputSource source, std::string_view name, bool down)>;

// One engine's buttons (see base/Service.h).
struct InputState {
  struct ButtonState {
    std::string name;
    int holders = 0;  // sources holding it down
    bool down = false, up = false;
    bool silenced = false;  // pressed under a hold: quiet until let go
  };
  struct Hold {
    int token;
    std::function<void(std::string_view key, bool down)> onKey;
    std::vector<std::string> letThrough;  // buttons this hold does not hold back
    std::function<void(std::string_view gamepadButton, bool down)> onPad;
  };
  struct Event {
    uint32_t button;
    bool press;
    int source;  // the key or pad button that sent it; a named press is a source of its own
  };
  struct Edge {
    uint32_t button;
    int source;
  };
  InputState();
  std::vector<ButtonState> buttons;
  std::vector<Event> queue;
  std::vector<std::string> reported;  // unknown names already in the log
  uint64_t presses = 0;               // went-down edges so far
  std::vector<std::string> sources;   // keys ("key:Space") and pad buttons ("pad:South") seen so far
  std::vector<Edge> downs;            // this frame's down edges and who sent them
  int nextNamedSource = -2;
  std::vector<Hold> holds;
  InputSourceListener listener;
  int nextHoldToken = 1;
  struct DeviceState {  // LastInputDevice's
    InputDevice current = InputDevice::Keyboard;
    bool used = false;
    uint64_t changes = 0;
  } device;
};

class Input {
 public:
  static bool ButtonDown(std::string_view name);
  static bool ButtonUp(std::string_view name);
  static bool Button(std::string_view name);  // held this frame
  static void Press(std::string_view name);
  static void Release(std::string_view name);
  // A key or gamepad button by the name the input settings give it ("Space",
  // "South"): presses or releases every button bound to it.
  static void PressKey(std::string_view key);
  static void ReleaseKey(std::string_view key);
  static void PressGamepad(std::string_view gamepadButton);
  static void ReleaseGamepad(std::string_view gamepadButton);

  // Whether the input settings list the name (always true without settings).
  static bool Known(std::string_view name);
  // The menu took this frame's down edge of `name`: every button the same
  // key or pad button pressed in this frame sees no down edge either.
  static void Consume(std::string_view name);
  // Returns a token for EndHold. onKey hears key presses and releases (the
  // input settings' key names), and onPad the pad's buttons, while this is
  // the newest hold; the buttons named in letThrough are not held back by it.
  using KeyListener = std::function<void(std::string_view key, bool down)>;
  static int BeginHold(KeyListener onKey = {}, std::vector<std::string> letThrough = {}, KeyListener onPad = {});
  static void EndHold(int token);
  static bool Held();

  // Hears every press and release as its source reports it, by the name it
  // gives (a named button, a key, a gamepad button): a recorder. One at a
  // time; an empty one stops it.
  static void SetSourceListener(InputSourceListener listener);

  // Presses of any button so far (each went-down edge, from keys, a gamepad or
  // a script): a reader that saw another count knows buttons were used since.
  static uint64_t PressCount();

  // Turns the queued presses and releases into this frame's edges.
  static void Poll();
  // Forgets every button's state and the queue (a new engine starts clean).
  static void Reset();
};

}  // namespace eng
