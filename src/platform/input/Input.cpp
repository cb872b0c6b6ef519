/*
 * Turns presses and releases of keys, pad buttons and named buttons into per-frame button states.
 * Press and release calls tell the source listener and queue events; key and pad calls also offer
 * the key to the newest hold. Button states change only in Poll, which works through the queue in
 * order, so the queries give the same edges until the next Poll or a Consume. Events and edges
 * refer to buttons by index, which works because buttons are only ever appended until Reset clears
 * all three lists together. A hold hides buttons from the queries without stopping the count of
 * who holds them down.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Service.h"
#include "platform/base/Trace.h"
#include "platform/input/InputSettings.h"

namespace eng {

namespace {

using ButtonState = InputState::ButtonState;
using Event = InputState::Event;
using Edge = InputState::Edge;
using Hold = InputState::Hold;
using State = InputState;

State& S() { return ServiceSlot<InputState>::Get("input"); }

int Find(std::string_view name) {
  auto& buttons = S().buttons;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].name == name) return int(i);
  return -1;
}

// With input settings installed, a name they do not list is a mistake in the
// caller; it is reported once per name.
bool Unknown(std::string_view name) {
  if (!InputSettings::Installed() || InputSettings::Current().HasButton(name)) return false;
  auto& reported = S().reported;
  if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
    reported.emplace_back(name);
    Log::Error("input: no button is named '" + std::string(name) + "' in the input settings");
  }
  return true;
}

// Gives -1 for a name the installed settings do not list, and Queue then drops the event.
int FindOrAdd(std::string_view name) {
  int i = Find(name);
  if (i >= 0) return i;
  if (Unknown(name)) return -1;
  S().buttons.push_back({std::string(name)});
  return int(S().buttons.size()) - 1;
}

// Whether a hold that is on keeps the button back.
bool HeldBack(std::string_view name) {
  // Every hold must let the name through: with two holds on, a button listed by only one of them
  // is kept back. A hold with an empty list keeps back all buttons.
  for (const Hold& h : S().holds)
    if (std::find(h.letThrough.begin(), h.letThrough.end(), name) == h.letThrough.end()) return true;
  return false;
}

// A button under a hold, or pressed under one and not yet let go, reads as up.
const ButtonState* Query(std::string_view name) {
  int i = Find(name);
  if (i < 0) {
    // Called for its report alone; a known button that was never pressed is simply up.
    Unknown(name);
    return nullptr;
  }
  const ButtonState& b = S().buttons[size_t(i)];
  if (b.silenced || HeldBack(b.name)) return nullptr;
  return &b;
}

// The newest hold hears the key or pad button, when it listens.
void Offer(std::string_view name, bool down, bool pad) {
  auto& holds = S().holds;
  if (holds.empty()) return;
  Input::KeyListener listener = pad ? holds.back().onPad : holds.back().onKey;  // a copy: it may end its hold
  if (listener) listener(name, down);
}

void Queue(std::string_view name, bool press, int source) {
  int i = FindOrAdd(name);
  if (i >= 0) S().queue.push_back({uint32_t(i), press, source});
}

int SourceId(std::string_view kind, std::string_view name) {
  auto& sources = S().sources;
  // Compares without building the joined string. Equal length plus matching start and end means
  // the whole text matches, as "key:" and "space" do for "key:space".
  for (size_t i = 0; i < sources.size(); ++i)
    if (sources[i].size() == kind.size() + name.size() && sources[i].starts_with(kind) && sources[i].ends_with(name))
      return int(i);
  sources.push_back(std::string(kind) + std::string(name));
  return int(sources.size()) - 1;
}

// All buttons bound to one key get the same source id, which is how Consume finds them together.
void QueueFrom(std::span<const std::string> buttons, bool press, int source) {
  for (const std::string& button : buttons) Queue(button, press, source);
}

}  // namespace

InputState::InputState() {
  buttons.reserve(16);
  queue.reserve(64);
  sources.reserve(32);
  downs.reserve(16);
}

bool Input::ButtonDown(std::string_view name) {
  const ButtonState* b = Query(name);
  return b && b->down;
}

bool Input::ButtonUp(std::string_view name) {
  const ButtonState* b = Query(name);
  return b && b->up;
}

bool Input::Button(std::string_view name) {
  const ButtonState* b = Query(name);
  return b && b->holders > 0;
}

namespace {
void Tell(InputSource source, std::string_view name, bool down) {
  if (S().listener) S().listener(source, name, down);
}
}  // namespace

void Input::SetSourceListener(InputSourceListener listener) { S().listener = std::move(listener); }

void Input::Press(std::string_view name) {
  Tell(InputSource::Button, name, true);
  // Each call takes a new id, so Consume does not tie two separate named presses together.
  Queue(name, true, S().nextNamedSource--);
}
void Input::Release(std::string_view name) {
  Tell(InputSource::Button, name, false);
  Queue(name, false, -1);
}

void Input::PressKey(std::string_view key) {
  LastInputDevice::Use(InputDevice::Keyboard);
  Tell(InputSource::Key, key, true);
  Offer(key, true, false);
  // Queued even while a hold is on; whether the press is kept back is decided in Poll.
  QueueFrom(InputSettings::Current().ButtonsForKey(key), true, SourceId("key:", key));
}
void Input::ReleaseKey(std::string_view key) {
  Tell(InputSource::Key, key, false);
  Offer(key, false, false);
  QueueFrom(InputSettings::Current().ButtonsForKey(key), false, SourceId("key:", key));
}
void Input::PressGamepad(std::string_view gamepadButton) {
  LastInputDevice::Use(InputDevice::Gamepad);
  Tell(InputSource::Gamepad, gamepadButton, true);
  Offer(gamepadButton, true, true);
  QueueFrom(InputSettings::Current().ButtonsForGamepad(gamepadButton), true, SourceId("pad:", gamepadButton));
}
void Input::ReleaseGamepad(std::string_view gamepadButton) {
  Tell(InputSource::Gamepad, gamepadButton, false);
  Offer(gamepadButton, false, true);
  QueueFrom(InputSettings::Current().ButtonsForGamepad(gamepadButton), false, SourceId("pad:", gamepadButton));
}

bool Input::Known(std::string_view name) {
  return !InputSettings::Installed() || InputSettings::Current().HasButton(name);
}

void Input::Consume(std::string_view name) {
  State& s = S();
  int i = Find(name);
  if (i < 0) return;
  // Clears the down edge of every button pressed by the same source: if one key is bound to both
  // Submit and Jump, consuming Submit takes Jump's press too. The holder count stays, so Button()
  // still reads true. The search goes on after a match because a button pressed, released and
  // pressed again within one Poll has two edges here.
  for (const Edge& taken : s.downs) {
    if (taken.button != uint32_t(i)) continue;
    for (const Edge& e : s.downs)
      if (e.source == taken.source) s.buttons[e.button].down = false;
  }
}

// The returned token is what EndHold needs; the newest hold sits last, where Offer looks for it.
int Input::BeginHold(KeyListener onKey, std::vector<std::string> letThrough, KeyListener onPad) {
  State& s = S();
  s.holds.push_back({s.nextHoldToken, std::move(onKey), std::move(letThrough), std::move(onPad)});
  return s.nextHoldToken++;
}

void Input::EndHold(int token) {
  std::erase_if(S().holds, [token](const Hold& h) { return h.token == token; });
}

bool Input::Held() { return !S().holds.empty(); }

void Input::Poll() {
  State& s = S();
  // Edges last one Poll. The silenced mark and the holder count carry over.
  for (ButtonState& b : s.buttons) b.down = b.up = false;
  s.downs.clear();
  for (const Event& e : s.queue) {
    ButtonState& b = s.buttons[e.button];
    const bool held = HeldBack(b.name);
    if (e.press) {
      // The mark outlives the hold: a button pressed under it reads as up until every source has
      // let go, even if the hold ends sooner.
      if (held) b.silenced = true;
      // The count rises even when the press is skipped, so that releases balance. With two keys on
      // one button, only the first gives a down edge and only the last release an up edge.
      if (b.holders++ > 0 || b.silenced) continue;
      b.down = true;
      ++s.presses;
      s.downs.push_back({e.button, e.source});
      Trace::Record("input", {{"button", std::string_view(b.name)}, {"edge", "down"}});
    } else {
      // A release with no counted press is ignored, such as that of a key held across a Reset.
      if (b.holders == 0 || --b.holders > 0) continue;
      // No up edge for a press the game never saw, nor for a release while a hold is on.
      if (b.silenced || held) {
        b.silenced = false;
        continue;
      }
      b.up = true;
      Trace::Record("input", {{"button", std::string_view(b.name)}, {"edge", "up"}});
    }
  }
  s.queue.clear();
}

// Source ids, the source listener and the next hold token are kept, so a token from before the
// reset cannot end a newer hold.
void Input::Reset() {
  State& s = S();
  s.buttons.clear();
  s.queue.clear();
  s.reported.clear();
  s.downs.clear();
  s.holds.clear();
  s.presses = 0;
}

// Counts down edges since the last Reset, so silenced presses and second keys on a held button are
// left out.
uint64_t Input::PressCount() { return S().presses; }

}  // namespace eng
