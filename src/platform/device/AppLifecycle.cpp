/*
 * Tracks whether the app has focus or is in the background, and tells listeners about changes.
 * Post updates the state at once and queues the event; Deliver later hands queued events to the
 * listeners in order. The state, queue and listener list live in one service slot shared by these
 * functions.
 */
#include "platform/device/AppLifecycle.h"

#include <exception>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Service.h"

namespace eng {

namespace {

using Entry = AppLifecycleState::Entry;
using State = AppLifecycleState;

State& S() { return ServiceSlot<AppLifecycleState>::Get("the app lifecycle"); }

void Apply(State& s, AppEvent e) {
  switch (e) {
    case AppEvent::FocusLost: s.focus = false; break;
    case AppEvent::FocusGained: s.focus = true; break;
    case AppEvent::EnteredBackground: s.background = true; break;
    case AppEvent::EnteredForeground: s.background = false; break;
  }
}

// Stops a listener's exception here, so the remaining listeners and events are still served.
void Tell(const AppLifecycle::Listener& listener, AppEvent e) {
  try {
    listener(e);
  } catch (const std::exception& ex) {
    Log::Error(std::string("app: a listener of '") + AppEventName(e) + "' failed: " + ex.what());
  } catch (...) {
    Log::Error(std::string("app: a listener of '") + AppEventName(e) + "' failed");
  }
}

}  // namespace

const char* AppEventName(AppEvent event) {
  switch (event) {
    case AppEvent::FocusLost: return "focus lost";
    case AppEvent::FocusGained: return "focus gained";
    case AppEvent::EnteredBackground: return "entered background";
    case AppEvent::EnteredForeground: return "entered foreground";
  }
  return "?";
}

int AppLifecycle::Subscribe(Listener listener) {
  State& s = S();
  s.listeners.push_back({s.nextToken, std::move(listener)});
  // Returns the number just stored with the entry, then moves on, so tokens are not reused.
  return s.nextToken++;
}

void AppLifecycle::Unsubscribe(int token) {
  // Blanked rather than erased: a listener may unsubscribe while being told.
  for (Entry& e : S().listeners)
    if (e.token == token) e.listener = nullptr;
}

bool AppLifecycle::HasFocus() { return S().focus; }
bool AppLifecycle::InBackground() { return S().background; }

void AppLifecycle::Post(AppEvent event) {
  State& s = S();
  // Repeats of the state we are in are not news.
  bool repeat = (event == AppEvent::FocusLost && !s.focus) || (event == AppEvent::FocusGained && s.focus) ||
                (event == AppEvent::EnteredBackground && s.background) ||
                (event == AppEvent::EnteredForeground && !s.background);
  if (repeat) return;
  s.queue.push_back(event);
  // Applied now rather than in Deliver, so the next Post compares with the newest state: lost then
  // gained queues both.
  Apply(s, event);
}

void AppLifecycle::Deliver() {
  State& s = S();
  if (s.queue.empty()) return;
  // Events posted by a listener go into queue and wait for the next Deliver, leaving the list
  // being walked unchanged.
  s.delivering.swap(s.queue);
  s.queue.clear();
  for (AppEvent e : s.delivering) {
    Log::Info(std::string("app: ") + AppEventName(e));
    // The size is read again each turn, so a listener added during delivery also hears the current
    // event.
    for (size_t i = 0; i < s.listeners.size(); ++i) {
      Listener listener = s.listeners[i].listener;  // a copy: the list may grow meanwhile
      if (listener) Tell(listener, e);
    }
  }
  s.delivering.clear();
  // Blanked entries go only now, when no loop depends on their positions.
  std::erase_if(s.listeners, [](const Entry& e) { return !e.listener; });
}

}  // namespace eng
